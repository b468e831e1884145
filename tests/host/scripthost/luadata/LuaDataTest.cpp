#include <cmath>
#include <limits>

#include "core/File.h"
#include "host/scripthost/luadata/LuaDataManager.h"
#include "host/scripthost/luadata/LuaTableExtend.h"
#include "host/scripthost/luadata/QxStringExtend.h"
#include "support/TestSupport.h"

namespace {

using testing::HasSubstr;

/// Every shape the writer knows, and its reader.
class Sample : public LuaDataBase {
public:
    std::string name;
    std::string secret;
    bool flag = false;
    int count = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    Color tint;
    Vector3 flat;
    Vector3 position;
    Vector4 quad;
    Ref<AnimationCurve> curve = New<AnimationCurve>();
    List<std::string> tags;
    List<int> numbers;
    List<Ref<Sample>> children;

    void OnTableParse(LuaTable& table) override {
        name = LuaTableExtend::GetString(table, "name");
        secret = LuaTableExtend::GetStringDecrypt(table, "secret");
        flag = LuaTableExtend::GetBool(table, "flag");
        count = LuaTableExtend::GetInt(table, "count");
        ratio = LuaTableExtend::GetFloat(table, "ratio");
        precise = LuaTableExtend::GetDouble(table, "precise");
        tint = LuaTableExtend::GetColor(table, "tint");
        flat = LuaTableExtend::GetVector2(table, "flat");
        position = LuaTableExtend::GetVector3(table, "position");
        quad = LuaTableExtend::GetVector4(table, "quad");
        curve = LuaTableExtend::GetCurve(table, "curve");
        tags = LuaTableExtend::GetList<std::string>(table, "tags");
        numbers = LuaTableExtend::GetList<int>(table, "numbers");
        children = LuaTableExtend::GetDataList<Sample>(table, "children");
    }

    void OnLuaString(StringBuilder& sb) override {
        QxStringExtend::AddLuaString(sb, "name", name);
        QxStringExtend::AddLuaStringEncrypt(sb, "secret", secret);
        QxStringExtend::AddLuaBool(sb, "flag", flag);
        QxStringExtend::AddLuaNumber(sb, "count", count);
        QxStringExtend::AddLuaNumber(sb, "ratio", ratio);
        QxStringExtend::AddLuaNumber(sb, "precise", precise);
        QxStringExtend::AddLuaColor(sb, "tint", tint);
        QxStringExtend::AddLuaVector2(sb, "flat", {flat.x, flat.y});
        QxStringExtend::AddLuaVector3(sb, "position", position);
        QxStringExtend::AddLuaVector4(sb, "quad", quad);
        QxStringExtend::AddLuaCurve(sb, "curve", *curve);
        QxStringExtend::AddLuaList(sb, "tags", tags);
        QxStringExtend::AddLuaList(sb, "numbers", numbers);
        QxStringExtend::AddDataList(sb, children, "children");
    }
};

Ref<Sample> Filled() {
    const auto sample = New<Sample>();
    sample->name = "quote \" back \\ line\n\ttab \x01 end";
    sample->secret = "秘密 \"x\"";
    sample->flag = true;
    sample->count = -42;
    sample->ratio = 1.0f / 3.0f;
    sample->precise = 0.1234567890123;
    sample->tint = {0.5f, 0.25f, 1.0f, 0.0f};
    sample->flat = {1.0f, 2.0f, 0.0f};
    sample->position = {1.0f, -0.5f, 12345678.0f};
    sample->quad = {0.0001f, 0.00001f, 3.0f, -4.0f};
    Keyframe key(0.5f, 2.0f, 0.1f, -0.2f);
    key.inWeight = 0.3f;
    key.weightedMode = WeightedMode::Both;
    sample->curve->set_keys({Keyframe(0.0f, 1.0f), key});
    sample->curve->set_preWrapMode(WrapMode::Loop);
    sample->curve->set_postWrapMode(WrapMode::PingPong);
    sample->tags = List<std::string>({"a", "b \"c\""});
    sample->numbers = List<int>({10, -20, 30});
    const auto child = New<Sample>();
    child->name = "child";
    child->count = 7;
    sample->children.Add(child);
    return sample;
}

Ref<Sample> ReadBack(const std::string& source) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const auto table = env->DoString(source, "chunk")[0].As<Ref<LuaTable>>();
    const auto sample = New<Sample>();
    sample->OnTableParse(*table);
    return sample;
}

TEST(LuaData, ARecordWrittenAsLuaSourceReadsBackEqual) {
    const Ref<Sample> written = Filled();
    const Ref<Sample> read = ReadBack(LuaDataManager::ToLuaString(*written, "Cam"));
    EXPECT_EQ(read->name, written->name);
    EXPECT_EQ(read->secret, written->secret);
    EXPECT_EQ(read->flag, true);
    EXPECT_EQ(read->count, -42);
    EXPECT_FLOAT_EQ(read->ratio, 0.3333333f);
    EXPECT_DOUBLE_EQ(read->precise, 0.1234567890123);
    EXPECT_EQ(read->tint, written->tint);
    EXPECT_EQ(read->flat, written->flat);
    // Seven significant digits.
    EXPECT_EQ(read->position, Vector3(1.0f, -0.5f, 12345680.0f));
    EXPECT_EQ(read->quad.y, 0.00001f);
    ASSERT_EQ(read->curve->length(), 2);
    EXPECT_EQ(read->curve->keys()[1].inWeight, 0.3f);
    EXPECT_EQ(read->curve->keys()[1].weightedMode, WeightedMode::Both);
    EXPECT_EQ(read->curve->preWrapMode(), WrapMode::Loop);
    EXPECT_EQ(read->curve->postWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(read->tags.items(), written->tags.items());
    EXPECT_EQ(read->numbers.items(), written->numbers.items());
    ASSERT_EQ(read->children.Count(), 1);
    EXPECT_EQ(read->children[0]->name, "child");
    EXPECT_EQ(read->children[0]->count, 7);
}

TEST(LuaData, WritesNumbersInTheGeneralFormat) {
    const std::pair<Variant, const char*> cases[] = {
        {1.0f / 3.0f, "0.3333333"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {2.5f, "2.5"},
        {3.0f, "3"},
        {-0.5f, "-0.5"},
        {0.1, "0.1"},
        {-42, "-42"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& [value, text] : cases) {
        const auto sb = New<StringBuilder>();
        EXPECT_EQ(QxStringExtend::AddLuaNumber(*sb, "k", value).ToString(), std::string("k=") + text + ",");
    }
}

TEST(LuaData, NonFiniteNumbersStayLuaNumbers) {
    const auto sb = New<StringBuilder>();
    QxStringExtend::AddLuaVector3(*sb, "v",
                                  {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(sb->ToString(), "v={x=1/0,y=-1/0,z=0/0},");
    const Ref<LuaEnv> env = New<LuaEnv>();
    const auto table = env->DoString("return {" + sb->ToString() + "}")[0].As<Ref<LuaTable>>();
    const Vector3 v = LuaTableExtend::GetVector3(*table, "v");
    EXPECT_TRUE(std::isinf(v.x) && v.x > 0 && std::isinf(v.y) && v.y < 0 && std::isnan(v.z));
}

TEST(LuaData, ItemsAndTables) {
    EXPECT_EQ(QxStringExtend::RemoveLastDot("a,\n"), "a");
    EXPECT_EQ(QxStringExtend::RemoveLastDot("a,"), "a");
    EXPECT_EQ(QxStringExtend::RemoveLastDot("a"), "a");
    EXPECT_EQ(QxStringExtend::RemoveLastDot("a,,\n"), "a,");

    const auto empty = New<LuaDataBase>();
    EXPECT_EQ(QxStringExtend::LuaDataToStr(*empty), "{},");
    EXPECT_EQ(QxStringExtend::LuaDataToStr(*empty, "Cam"), "Cam={},\n");
    EXPECT_EQ(QxStringExtend::LuaDataToStr(*empty, 3), "[3]={},\n");

    const auto sb = New<StringBuilder>();
    QxStringExtend::AddLuaStringEncrypt(*sb, "k", "");
    QxStringExtend::AddLuaList(*sb, "list", List<std::string>());
    QxStringExtend::AddLuaList(*sb, "", List<float>({1.5f}));
    EXPECT_EQ(sb->ToString(), "k=\"\",\nlist={},\n{1.5},");

    // A record's text never takes the place of a placeholder.
    const auto record = New<Sample>();
    record->name = "luaTableName luaContext";
    EXPECT_THAT(LuaDataManager::ToLuaString(*record, "T"),
                testing::StartsWith("local T={name=\"luaTableName luaContext\","));
}

TEST(LuaData, ReadersFallBackForMissingFields) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const auto table =
        env->DoString("return {10, 20, x = 5, v = {x = 1, y = 2}, bad = {x = 1}, c = {preWrapMode = 0}}")[0]
            .As<Ref<LuaTable>>();
    EXPECT_EQ(LuaTableExtend::GetColor(*table, "none"), Color(1, 1, 1, 1));
    EXPECT_EQ(LuaTableExtend::GetVector2(*table, "v"), Vector3(1, 2, 0));
    EXPECT_EQ(LuaTableExtend::GetString(*table, "none"), "");
    EXPECT_EQ(LuaTableExtend::GetList<int>(*table).items(), std::vector<int>({10, 20}));
    EXPECT_EQ(LuaTableExtend::GetCurve(*table, "none")->length(), 0);
    EXPECT_THROW(LuaTableExtend::GetVector3(*table, "bad"), Error);
    EXPECT_THROW(LuaTableExtend::GetCurve(*table, "c"), Error);
}

TEST(LuaData, MixedRecordsAskTheFactoryByTheirCode) {
    enum class Kind { Plain = 0, Counted = 2 };
    const Ref<LuaEnv> env = New<LuaEnv>();
    const auto table =
        env->DoString(
               "return {items = {{kind = 2, count = 5}, {name = 'x'}}, kinds = {2, 0}, at = {x = 1, y = -2, z = 3}}")[0]
            .As<Ref<LuaTable>>();
    std::vector<Kind> asked;
    const List<Ref<Sample>> items = LuaTableExtend::GetDataTypeList<Kind, Sample>(
        *table,
        [&](Kind kind) {
            asked.push_back(kind);
            return New<Sample>();
        },
        "kind", "items");
    EXPECT_EQ(asked, std::vector<Kind>({Kind::Counted, Kind::Plain}));
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0]->count, 5);
    EXPECT_EQ(items[1]->name, "x");
    EXPECT_EQ(LuaTableExtend::GetEnumList<Kind>(*table, "kinds").items(), asked);
    EXPECT_EQ(LuaTableExtend::GetVector3Int(*table, "at"), Vector3Int(1, -2, 3));
    const auto none = LuaTableExtend::GetDataTypeList<Kind, Sample>(
        *table, [](Kind) { return New<Sample>(); }, "kind", "none");
    EXPECT_EQ(none.Count(), 0);
}

TEST(LuaData, SavesAsideAndNamesTheTableAfterTheFile) {
    const std::string folder = test::ScratchFolder() + "/data";
    const auto record = New<Sample>();
    record->count = 1;
    LuaDataManager::SaveLuaFile(*record, folder, "Cam");
    EXPECT_EQ(ReadBack(file::ReadText(folder + "/Cam.lua"))->count, 1);
    EXPECT_THAT(file::ReadText(folder + "/Cam.lua"), testing::StartsWith("local Cam={"));

    record->count = 2;
    LuaDataManager::SaveLuaFile(*record, folder + "/Cam.lua");
    EXPECT_EQ(ReadBack(file::ReadText(folder + "/Cam.lua"))->count, 2);
    LuaDataManager::SaveLuaFile(*record, folder + "\\sub\\Cam.lua");
    EXPECT_THAT(file::ReadText(folder + "\\sub\\Cam.lua"), testing::StartsWith("local Cam={"));

    // A name that is no identifier still gives a file that loads.
    LuaDataManager::SaveLuaFile(*record, folder, "3d-view");
    EXPECT_EQ(ReadBack(file::ReadText(folder + "/3d-view.lua"))->count, 2);

    LuaDataManager::set_ToEditor(true);
    LuaDataManager::SaveText("return {}", folder, "N");
    EXPECT_TRUE(file::IsFile(folder + "/N.txt.lua"));
    EXPECT_THAT(LuaDataManager::SavePeekMsg("{a=1}", "Msg"), testing::EndsWith(".txt.lua"));
    LuaDataManager::set_ToEditor(false);

    const auto loaded = New<Sample>();
    LuaDataManager::LoadLuaFile(*loaded, folder + "/Cam.lua");
    EXPECT_EQ(loaded->count, 2);
}

TEST(LuaData, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    const std::string folder = test::ScratchFolder() + "/locked";
    LuaDataManager::SaveText("return {old = true}", folder, "Cam");
    // A file where the new file's folder should be makes the save fail.
    const test::LogCapture log;
    LuaDataManager::SaveText("return {}", folder + "/Cam.lua/Inner.lua");
    EXPECT_THAT(log.text, HasSubstr("保存失败 ："));
    EXPECT_EQ(file::ReadText(folder + "/Cam.lua"), "return {old = true}");
}

} // namespace
