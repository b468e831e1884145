/*
 * Converts a projectile path record between its script table and Lua source, keeps the records by
 * name and deals out the random percentages of the paths. Parsing and writing walk matching
 * branches: the kind of path, then the emitter, then the rotation each decide which keys take
 * part. A field or key that is added to one side has to be added to the same branch of the other,
 * or it is lost on the way back. The manager hands out one shared record per name, so a change
 * made through one holder is seen by the others.
 */
#include "host/battle/tracks/TrackData.h"

#include "core/Error.h"
#include "core/Number.h"
#include "host/scripthost/luadata/LuaTableExtend.h"
#include "host/scripthost/luadata/QxStringExtend.h"

namespace {

using Read = LuaTableExtend;
using Write = QxStringExtend;

// The number is cast without a range check, so the result may match no enumerator. A table without
// "trackType" gives 0, for example, which is below the lowest kind, 2, and so takes the branch for
// the kinds other than 空袭.
template <class E>
E ReadEnum(LuaTable& table, std::string_view key) {
    return static_cast<E>(Read::GetInt(table, key));
}

// Enums go into the Lua source as plain numbers, and the rotation kinds are compared by order
// through it.
int Code(auto value) {
    return static_cast<int>(value);
}

} // namespace

// Keys outside the chosen branches are not read, and their fields keep what they held. A fresh air
// raid record, for example, still has `m_ghigh` 3 and `m_count` 1 afterwards.
void TrackData::OnTableParse(LuaTable& table) {
    m_fileName = Read::GetString(table, "name");
    m_trackType = ReadEnum<TrackCapType>(table, "trackType");
    m_speedType = ReadEnum<TrackSpeedType>(table, "speedType");
    m_desc = Read::GetStringDecrypt(table, "desc");
    // The kind must already be read here, since it decides which keys follow.
    if (m_trackType == TrackCapType::空袭) {
        m_postCoe = Read::GetFloat(table, "post");
        m_capCoe = Read::GetFloat(table, "capCoe");
        m_high = Read::GetFloat(table, "high");
        m_angleRange = Read::GetInt(table, "angleRange");
    } else {
        m_capCoe = Read::GetFloat(table, "capCoe");
        m_high = Read::GetFloat(table, "high");
        m_ghigh = Read::GetInt(table, "ghigh");
        m_highRadom = Read::GetInt(table, "highRadom");
        m_angleRange = Read::GetInt(table, "angleRange");
        m_angleRadom = Read::GetInt(table, "angleRadom");
        m_emType = ReadEnum<CurveEmitterType>(table, "emitType");
        if (m_emType == CurveEmitterType::阵列) {
            m_count = Read::GetInt(table, "count");
            m_spitAg = Read::GetInt(table, "spit");
            m_delay = Read::GetFloat(table, "delay");
            // `m_rotType` is not filled until after this block, so the raw key is read here. With
            // "rotType" 0 or 1 the field `m_cvRotType` keeps its value, 相邻弹道旋转方向相反 in a fresh
            // record.
            if (Read::GetInt(table, "rotType") > 1)
                m_cvRotType = ReadEnum<CurveRotType>(table, "cvRotType");
        } else if (m_emType == CurveEmitterType::缠绕) {
            m_count = Read::GetInt(table, "count");
            m_cvRotType = ReadEnum<CurveRotType>(table, "cvRotType");
            m_delay = Read::GetFloat(table, "delay");
        }
    }
    m_rotType = ReadEnum<TrackRotTyppe>(table, "rotType");
    if (Code(m_rotType) != 0) {
        m_rotSpeed = Read::GetFloat(table, "rotSpeed");
        m_rotCurve = Read::GetCurve(table, "rotCurve");
        m_rotDiff = Read::GetBool(table, "rotDiff");
        // Spin, 1, needs a speed and a curve; an orbit, 2, also needs a radius and the curve that
        // scales it.
        if (Code(m_rotType) > 1) {
            m_rotRadiu = Read::GetFloat(table, "rotRadiu");
            m_radiuCurve = Read::GetCurve(table, "radiuCurve");
        }
    }
}

// Numbers and text are appended to `sb` under the keys that `OnTableParse` looks up. "desc" is
// encrypted here because the parse decrypts it.
void TrackData::OnLuaString(StringBuilder& sb) {
    Write::AddLuaString(sb, "name", m_fileName);
    Write::AddLuaNumber(sb, "trackType", Code(m_trackType));
    Write::AddLuaNumber(sb, "speedType", Code(m_speedType));
    Write::AddLuaStringEncrypt(sb, "desc", m_desc);
    if (m_trackType == TrackCapType::空袭) {
        Write::AddLuaNumber(sb, "post", m_postCoe);
        Write::AddLuaNumber(sb, "capCoe", m_capCoe);
        Write::AddLuaNumber(sb, "high", m_high);
        Write::AddLuaNumber(sb, "angleRange", m_angleRange);
    } else {
        Write::AddLuaNumber(sb, "capCoe", m_capCoe);
        Write::AddLuaNumber(sb, "high", m_high);
        Write::AddLuaNumber(sb, "ghigh", m_ghigh);
        Write::AddLuaNumber(sb, "angleRange", m_angleRange);
        Write::AddLuaNumber(sb, "highRadom", m_highRadom);
        Write::AddLuaNumber(sb, "angleRadom", m_angleRadom);
        Write::AddLuaNumber(sb, "emitType", Code(m_emType));
        if (m_emType == CurveEmitterType::阵列) {
            Write::AddLuaNumber(sb, "count", m_count);
            Write::AddLuaNumber(sb, "spit", m_spitAg);
            Write::AddLuaNumber(sb, "delay", m_delay);
            // The parsed field can be tested here, unlike in `OnTableParse`, because the record is
            // complete by now.
            if (Code(m_rotType) > 1)
                Write::AddLuaNumber(sb, "cvRotType", Code(m_cvRotType));
        } else if (m_emType == CurveEmitterType::缠绕) {
            Write::AddLuaNumber(sb, "count", m_count);
            Write::AddLuaNumber(sb, "cvRotType", Code(m_cvRotType));
            Write::AddLuaNumber(sb, "delay", m_delay);
        }
    }
    Write::AddLuaNumber(sb, "rotType", Code(m_rotType));
    if (Code(m_rotType) != 0) {
        Write::AddLuaNumber(sb, "rotSpeed", m_rotSpeed);
        // The curve is dereferenced, so it must not be null once a rotation is set. A new record
        // starts with a curve object in both curve fields.
        Write::AddLuaCurve(sb, "rotCurve", *m_rotCurve);
        Write::AddLuaBool(sb, "rotDiff", m_rotDiff);
        if (Code(m_rotType) >= 2) {
            Write::AddLuaNumber(sb, "rotRadiu", m_rotRadiu);
            Write::AddLuaCurve(sb, "radiuCurve", *m_radiuCurve);
        }
    }
}

void TrackData::OnLuaEditor(StringBuilder& /*sb*/) {}

// The kind of the value is checked before it is converted, so a name given as a number is refused
// too.
Ref<TrackData> TrackDataManager::LuaTrack(LuaTable& table) {
    const Variant value = table.Get("name");
    if (value.kind() != Variant::Kind::String)
        throw ArgumentError("a track table needs a \"name\" string");
    const std::string name = value.ToText();
    // A known name returns before the table is parsed, so different values under the same name
    // have no effect on the stored record.
    if (const auto found = m_trackDict.find(name); found != m_trackDict.end())
        return found->second;
    const Ref<TrackData> record = New<TrackData>();
    record->OnTableParse(table);
    // The record is stored after the parse, so a parse that throws leaves no half-filled entry
    // behind.
    m_trackDict[record->m_fileName] = record;
    return record;
}

bool TrackDataManager::CheckTrack(const std::string& name) const {
    return m_trackDict.contains(name);
}

Ref<TrackData> TrackDataManager::GetTrack(const std::string& name) const {
    const auto found = m_trackDict.find(name);
    if (found == m_trackDict.end())
        throw ArgumentError("no track record is named \"" + name + "\"");
    return found->second;
}

// `m_count` is refreshed here and not in `Clear`, so it may be out of date between a `Clear` and
// the next push.
void TrackRandom::AddRandom(int value) {
    m_randomList.push_back(value);
    m_count = static_cast<int>(m_randomList.size());
}

// The index wraps on the next draw, not right after the last value. If a value is pushed in
// between, that one comes next: with two values drawn the index is 2, a push makes the count 3,
// and the third value is returned.
int TrackRandom::Next() {
    if (m_index >= m_count)
        m_index = 0;
    // The real size is tested as well, because `m_count` can be stale. After three values, two
    // draws and a `Clear`, index 2 is below count 3, yet the list is empty.
    if (m_index >= static_cast<int>(m_randomList.size()))
        throw StateError("the track random source has no values: push some with AddRandom");
    return m_randomList[static_cast<size_t>(m_index++)];
}

// Takes one value per call, so the order of the calls decides who gets which. With `num` 2 and
// `max` 5, a value of 50 gives p = 150, k = 2 and the result 3; 100 gives k = 3 and the result 4.
int TrackRandom::GetRandomInt(int num, int max) {
    const int r = Next();
    const int p = number::WrappingMultiply(r, number::WrappingSubtract(max, num));
    const auto k = number::SaturateCast<int>(std::ceil(static_cast<float>(p) / 100.0f));
    // A value of 0 gives k = 0, and `k - 1` would then fall one below `num`.
    return k == 0 ? num : number::WrappingAdd(num, k - 1);
}

// Linear in the drawn value: from -10 to 10, a value of 25 gives 20 * 25 / 100 - 10 = -5.
float TrackRandom::GetRandomFloat(float num, float max) {
    const auto r = static_cast<float>(Next());
    return (max - num) * r / 100.0f + num;
}

void TrackRandom::Clear() {
    m_randomList.clear();
}
