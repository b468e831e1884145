// The "pb" module against libprotobuf's dynamic messages driven straight from C++, on the sample's messages.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <cstdio>

#include "bench/Bench.h"
#include "core/Error.h"
#include "lua/LuaEnv.h"
#include "lua/LuaReference.h"
#include "lua/Modules.h"

namespace {

namespace protobuf = google::protobuf;

constexpr int kRounds = 2000;

std::string DescriptorSet() {
    FILE* pipe = popen("protoc -I sample/proto --descriptor_set_out=/dev/stdout sample/proto/game.proto", "r");
    if (!pipe)
        throw StateError("cannot run protoc");
    std::string bytes;
    char chunk[4096];
    for (size_t count; (count = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
        bytes.append(chunk, count);
    if (pclose(pipe) != 0 || bytes.empty())
        throw StateError("protoc failed");
    return bytes;
}

/// `run(rounds)` encodes and decodes the login, the welcome with its three enemies, a hit and its result, and gives
/// the sum of what it read back.
constexpr std::string_view kScript = R"(
local pb = require "pb"
function run(rounds)
local sum = 0
for round = 1, rounds do
    local login = pb.decode("sample.Login", pb.encode("sample.Login", {name = "Ada", version = "1.0." .. round}))
    local welcome = pb.decode("sample.Welcome", pb.encode("sample.Welcome", {
        playerId = round, greeting = "Welcome aboard",
        enemies = {{id = 1, name = "Corsair", hp = 100}, {id = 2, name = "Raider", hp = 80}, {id = 3, name = "Brig", hp = 120}},
    }))
    local hit = pb.decode("sample.Hit", pb.encode("sample.Hit", {shipId = 2, shot = round}))
    local result = pb.decode("sample.HitResult",
        pb.encode("sample.HitResult", {shipId = hit.shipId, damage = 25, hpLeft = 55, critical = true}))
    sum = sum + #login.version + welcome.playerId + welcome.enemies[3].hp + hit.shot + result.hpLeft
end
return sum
end
)";

/// The same work on dynamic messages.
class Floor {
public:
    explicit Floor(const std::string& set) {
        protobuf::FileDescriptorSet files;
        files.ParseFromString(set);
        for (const auto& file : files.file())
            m_pool.BuildFile(file);
    }

    int64_t Run(int rounds) {
        int64_t sum = 0;
        for (int round = 1; round <= rounds; ++round) {
            auto login = New("sample.Login");
            Set(*login, "name", "Ada");
            Set(*login, "version", "1.0." + std::to_string(round));
            const auto loginBack = RoundTrip(*login);
            sum += static_cast<int64_t>(String(*loginBack, "version").size());

            auto welcome = New("sample.Welcome");
            Set(*welcome, "playerId", round);
            Set(*welcome, "greeting", "Welcome aboard");
            const protobuf::FieldDescriptor* enemies = welcome->GetDescriptor()->FindFieldByName("enemies");
            const std::pair<const char*, int> ships[] = {{"Corsair", 100}, {"Raider", 80}, {"Brig", 120}};
            for (int index = 0; index < 3; ++index) {
                protobuf::Message& ship = *welcome->GetReflection()->AddMessage(welcome.get(), enemies);
                Set(ship, "id", index + 1);
                Set(ship, "name", ships[index].first);
                Set(ship, "hp", ships[index].second);
            }
            const auto welcomeBack = RoundTrip(*welcome);
            const protobuf::Reflection& access = *welcomeBack->GetReflection();
            sum += Int(*welcomeBack, "playerId");
            for (int index = 0; index < access.FieldSize(*welcomeBack, enemies); ++index) {
                const protobuf::Message& ship = access.GetRepeatedMessage(*welcomeBack, enemies, index);
                Keep(Int(ship, "id"), String(ship, "name"));
                if (index == 2)
                    sum += Int(ship, "hp");
            }
            Keep(0, String(*welcomeBack, "greeting"));

            auto hit = New("sample.Hit");
            Set(*hit, "shipId", 2);
            Set(*hit, "shot", round);
            const auto hitBack = RoundTrip(*hit);
            sum += Int(*hitBack, "shot");

            auto result = New("sample.HitResult");
            Set(*result, "shipId", Int(*hitBack, "shipId"));
            Set(*result, "damage", 25);
            Set(*result, "hpLeft", 55);
            result->GetReflection()->SetBool(result.get(), Field(*result, "critical"), true);
            const auto resultBack = RoundTrip(*result);
            Keep(Int(*resultBack, "damage"), "");
            sum += Int(*resultBack, "hpLeft");
        }
        return sum;
    }

private:
    std::unique_ptr<protobuf::Message> New(const std::string& name) {
        return std::unique_ptr<protobuf::Message>(m_factory.GetPrototype(m_pool.FindMessageTypeByName(name))->New());
    }

    static const protobuf::FieldDescriptor* Field(const protobuf::Message& message, const char* name) {
        return message.GetDescriptor()->FindFieldByName(name);
    }
    static void Set(protobuf::Message& message, const char* name, const std::string& value) {
        message.GetReflection()->SetString(&message, Field(message, name), value);
    }
    static void Set(protobuf::Message& message, const char* name, int value) {
        message.GetReflection()->SetInt32(&message, Field(message, name), value);
    }
    static int Int(const protobuf::Message& message, const char* name) {
        return message.GetReflection()->GetInt32(message, Field(message, name));
    }
    static std::string String(const protobuf::Message& message, const char* name) {
        return message.GetReflection()->GetString(message, Field(message, name));
    }
    static void Keep(int number, const std::string& text) {
        bench::Keep(number);
        bench::Keep(text.size());
    }

    std::unique_ptr<protobuf::Message> RoundTrip(const protobuf::Message& message) {
        const std::string bytes = message.SerializeAsString();
        std::unique_ptr<protobuf::Message> back(message.New());
        back->ParseFromString(bytes);
        return back;
    }

    protobuf::DescriptorPool m_pool;
    protobuf::DynamicMessageFactory m_factory{&m_pool};
};

} // namespace

BENCH(Pb) {
    const std::string set = DescriptorSet();
    const auto env = New<LuaEnv>();
    env->AddBuiltin("pb", lua::OpenPb);
    env->LoadString("assert(require('pb').load(...))")->Call(set);
    env->DoString(kScript);
    const Ref<LuaFunction> script = env->LoadString("return run(...)");
    Floor floor(set);
    int64_t fromLua = 0;
    int64_t fromFloor = 0;
    bench::Compare(
        "pb encode and decode of the sample's login and battle messages", 1.5,
        [&] { fromLua = script->Call<int64_t>(kRounds); }, [&] { fromFloor = floor.Run(kRounds); }, 9);
    bench::Check(fromLua == fromFloor && fromLua > 0, "both read back the same values");
}
