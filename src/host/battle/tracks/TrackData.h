#pragma once

#include <map>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "host/scripthost/luadata/ILuaData.h"
#include "host/scripthost/singleton/Singleton.h"

/// The kind of path, as the record's table stores it.
enum class TrackCapType {
    向上抛物线 = 2,     ///< upward arc
    随机方向抛物线 = 3, ///< arc in any direction
    潜水 = 4,           ///< diving along the ocean surface
    空袭 = 5,           ///< air raid
};

/// The easing of progress along the path.
enum class TrackSpeedType {
    均速 = 0,         ///< uniform
    中间缓两头急 = 1, ///< slow in the middle, fast at both ends
    中间慢 = 2,       ///< slow in the middle
    中间极慢 = 3,     ///< very slow in the middle
    前慢后快 = 4,     ///< slow first, fast later
    前很慢 = 5,       ///< very slow first
    前极慢 = 6,       ///< extremely slow first
};

enum class TrackRotTyppe {
    无 = 0,                   ///< none
    自旋 = 1,                 ///< spin
    绕主运动轨迹中心旋转 = 2, ///< orbit about the centre of the main path
};

enum class CurveEmitterType {
    单发 = 0, ///< single shot
    阵列 = 3, ///< extra shots fanned out
    缠绕 = 6, ///< extra shots orbit the main path
};

enum class CurveRotType {
    全部同向 = 0,             ///< all extra shots orbit one way
    相邻弹道旋转方向相反 = 1, ///< neighbouring shots orbit opposite ways
    左右弹道旋转方向相反 = 2, ///< shots on the left and on the right orbit opposite ways
};

enum class LineCount { 一发 = 1, 二连发 = 2, 三连发 = 3, 四连发 = 4, 五连发 = 5 };

/// The path of a projectile, read from a script table and written back as Lua source. One record serves every
/// shot of its name. Angles are degrees, lengths metres; the random spreads are percentages.
class TrackData : public LuaDataBase {
public:
    Ref<Object> m_curTextObj;
    std::string m_fileName = "Track_roleid_skillIndex";
    std::string m_desc;
    TrackCapType m_trackType = TrackCapType::向上抛物线;
    TrackSpeedType m_speedType = TrackSpeedType::均速;
    bool m_mdSlow = false;
    /// The arc plane's turn about the flight direction, and its random spread either way.
    int m_angleRange = 120;
    int m_angleRadom = 0;
    /// The power of the progress inside the arc's sine.
    float m_capCoe = 1.0f;
    /// Arc height per metre of distance, plus `m_ghigh` metres spread by `m_highRadom`.
    float m_high = 1.0f;
    int m_highRadom = 0;
    int m_ghigh = 3;
    LineCount m_lineCount = LineCount::三连发;
    float m_spit = 0.05f;
    TrackRotTyppe m_rotType = TrackRotTyppe::无;
    /// Turns a second.
    float m_rotSpeed = 0.5f;
    /// Negative also makes the orbit's direction random.
    int m_rotRadom = 0;
    /// Factors over eased progress.
    Ref<AnimationCurve> m_rotCurve = New<AnimationCurve>();
    float m_rotRadiu = 1.0f;
    int m_radiuRadom = 0;
    Ref<AnimationCurve> m_radiuCurve = New<AnimationCurve>();
    bool m_rotDiff = false;
    /// How far an air raid goes beyond its target.
    float m_postCoe = 1.5f;
    CurveEmitterType m_emType = CurveEmitterType::单发;
    /// Shots of a multi-shot arc, the main one included.
    int m_count = 1;
    /// Degrees between array shots.
    int m_spitAg = 30;
    /// Seconds between the launches of a multi-shot arc.
    float m_delay = 0.0f;
    CurveRotType m_cvRotType = CurveRotType::相邻弹道旋转方向相反;

    /// A key of the record's branch that the table lacks reads as 0, empty or false.
    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};

/// The records by name, each parsed once and kept while the process runs.
class TrackDataManager : public Singleton<TrackDataManager> {
public:
    /// The record named by the table's "name", parsed from the table the first time.
    Ref<TrackData> LuaTrack(LuaTable& table);
    bool CheckTrack(const std::string& name) const;
    /// Throws `ArgumentError` for a name that was never parsed.
    Ref<TrackData> GetTrack(const std::string& name) const;

private:
    std::map<std::string, Ref<TrackData>> m_trackDict;
};

/// The random source of the paths: it goes round the percentages that the scripts pushed, so a battle repeats.
class TrackRandom : public RefCounted {
public:
    void AddRandom(int value);
    /// From `num` to `max` - 1 for values from 0 to 100. Throws `StateError` while no value was pushed.
    int GetRandomInt(int num, int max);
    /// From `num` to `max`.
    float GetRandomFloat(float num, float max);
    /// Keeps the position, which starts again from the first value when it lies beyond the new ones.
    void Clear();

private:
    int Next();

    std::vector<int> m_randomList;
    int m_count = 0;
    int m_index = 0;
};
