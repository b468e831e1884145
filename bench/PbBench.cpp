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

// Has protoc compile the sample's schema to a binary descriptor set on its standard output and
// reads that through a pipe. The paths are relative, so the bench has to start in the folder that
// holds sample/.
std::string DescriptorSet() {
    FILE* pipe = popen("protoc -I sample/proto --descriptor_set_out=/dev/stdout sample/proto/game.proto", "r");
    if (!pipe)
        throw StateError("cannot run protoc");
    std::string bytes;
    char chunk[4096];
    // append takes the count because the set is binary and may hold zero bytes.
    for (size_t count; (count = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
        bytes.append(chunk, count);
    // popen succeeds even when the shell finds no protoc; the failure shows in the exit status,
    // which pclose gives once the output is read to its end.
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

/// The types of a descriptor set, and what makes their messages.
struct Types {
    explicit Types(const std::string& set) {
        protobuf::FileDescriptorSet files;
        files.ParseFromString(set);
        // BuildFile needs the files that a file imports to be in the pool already. protoc leaves
        // imports out of the set unless asked for them, so game.proto has to stand alone.
        for (const auto& file : files.file())
            pool.BuildFile(file);
    }

    protobuf::DescriptorPool pool;
    // Declared after pool, so it is destroyed first: its message types refer to descriptors that
    // the pool owns.
    protobuf::DynamicMessageFactory factory{&pool};
};

/// The same work on dynamic messages, with the types and their fields looked up once.
class Floor {
public:
    explicit Floor(const std::string& set) : m_types(set) {}

    // Mirrors kScript step by step, so that both give the same sum. Round 1 adds 5 for the length
    // of "1.0.1", 1 for playerId, 120 for the third ship's hp, 1 for shot and 55 for hpLeft, 182
    // in total. A change to the messages in one has to be made in the other too.
    int64_t Run(int rounds) {
        int64_t sum = 0;
        for (int round = 1; round <= rounds; ++round) {
            auto login = m_login.New();
            m_login.Set(*login, m_loginName, "Ada");
            m_login.Set(*login, m_version, "1.0." + std::to_string(round));
            const auto loginBack = RoundTrip(*login);
            sum += static_cast<int64_t>(m_login.String(*loginBack, m_version).size());

            auto welcome = m_welcome.New();
            m_welcome.Set(*welcome, m_playerId, round);
            m_welcome.Set(*welcome, m_greeting, "Welcome aboard");
            const std::pair<const char*, int> ships[] = {{"Corsair", 100}, {"Raider", 80}, {"Brig", 120}};
            for (int index = 0; index < 3; ++index) {
                // AddMessage gives a new element that the welcome owns, to be filled in place. Its
                // type comes from the same factory, so m_ship's reflection and fields fit it.
                protobuf::Message& ship = *m_welcome.access->AddMessage(welcome.get(), m_enemies);
                m_ship.Set(ship, m_shipId, index + 1);
                m_ship.Set(ship, m_shipName, ships[index].first);
                m_ship.Set(ship, m_hp, ships[index].second);
            }
            const auto welcomeBack = RoundTrip(*welcome);
            sum += m_welcome.Int(*welcomeBack, m_playerId);
            for (int index = 0; index < m_welcome.access->FieldSize(*welcomeBack, m_enemies); ++index) {
                const protobuf::Message& ship = m_welcome.access->GetRepeatedMessage(*welcomeBack, m_enemies, index);
                // These values do not enter the sum; they are read and kept so that the floor's
                // time covers reading them too.
                Keep(m_ship.Int(ship, m_shipId), m_ship.String(ship, m_shipName));
                // Index 2 is the script's enemies[3], as Lua counts from 1.
                if (index == 2)
                    sum += m_ship.Int(ship, m_hp);
            }
            Keep(0, m_welcome.String(*welcomeBack, m_greeting));

            auto hit = m_hit.New();
            m_hit.Set(*hit, m_hitShip, 2);
            m_hit.Set(*hit, m_shot, round);
            const auto hitBack = RoundTrip(*hit);
            sum += m_hit.Int(*hitBack, m_shot);

            auto result = m_result.New();
            // The id comes from the decoded hit, as in the script, so this message depends on the
            // round trip before it.
            m_result.Set(*result, m_resultShip, m_hit.Int(*hitBack, m_hitShip));
            m_result.Set(*result, m_damage, 25);
            m_result.Set(*result, m_hpLeft, 55);
            // Type::Set has no bool overload: true would turn into an int and end in SetInt32,
            // which protobuf refuses on a bool field.
            m_result.access->SetBool(result.get(), m_critical, true);
            const auto resultBack = RoundTrip(*result);
            Keep(m_result.Int(*resultBack, m_damage), "");
            sum += m_result.Int(*resultBack, m_hpLeft);
        }
        return sum;
    }

private:
    /// A message type's empty message and the reflection of its messages.
    struct Type {
        // The full name, package included, has to be in the pool, since the result of the lookup
        // goes straight on to GetPrototype. The prototype and its reflection belong to the
        // factory.
        Type(Types& types, const char* name)
            : prototype(types.factory.GetPrototype(types.pool.FindMessageTypeByName(name))),
              access(prototype->GetReflection()) {}

        std::unique_ptr<protobuf::Message> New() const { return std::unique_ptr<protobuf::Message>(prototype->New()); }
        const protobuf::FieldDescriptor* Field(const char* name) const {
            return prototype->GetDescriptor()->FindFieldByName(name);
        }
        void Set(protobuf::Message& message, const protobuf::FieldDescriptor* field, std::string value) const {
            access->SetString(&message, field, std::move(value));
        }
        void Set(protobuf::Message& message, const protobuf::FieldDescriptor* field, int value) const {
            access->SetInt32(&message, field, value);
        }
        int Int(const protobuf::Message& message, const protobuf::FieldDescriptor* field) const {
            return access->GetInt32(message, field);
        }
        std::string String(const protobuf::Message& message, const protobuf::FieldDescriptor* field) const {
            return access->GetString(message, field);
        }

        const protobuf::Message* prototype;
        const protobuf::Reflection* access;
    };

    static void Keep(int number, const std::string& text) {
        bench::Keep(number);
        bench::Keep(text.size());
    }

    // Encodes the message and parses the bytes into a fresh message of the same type. The partial
    // forms skip the check for required fields.
    static std::unique_ptr<protobuf::Message> RoundTrip(const protobuf::Message& message) {
        const std::string bytes = message.SerializePartialAsString();
        std::unique_ptr<protobuf::Message> back(message.New());
        back->ParsePartialFromString(bytes);
        return back;
    }

    // Members are initialised in the order of declaration: the pool and factory first, then each
    // message type before the fields looked up in it. Moving a field above its type would read a
    // pointer not yet set.
    Types m_types;
    const Type m_login{m_types, "sample.Login"};
    const protobuf::FieldDescriptor* const m_loginName = m_login.Field("name");
    const protobuf::FieldDescriptor* const m_version = m_login.Field("version");
    const Type m_welcome{m_types, "sample.Welcome"};
    const protobuf::FieldDescriptor* const m_playerId = m_welcome.Field("playerId");
    const protobuf::FieldDescriptor* const m_greeting = m_welcome.Field("greeting");
    const protobuf::FieldDescriptor* const m_enemies = m_welcome.Field("enemies");
    const Type m_ship{m_types, "sample.Ship"};
    const protobuf::FieldDescriptor* const m_shipId = m_ship.Field("id");
    const protobuf::FieldDescriptor* const m_shipName = m_ship.Field("name");
    const protobuf::FieldDescriptor* const m_hp = m_ship.Field("hp");
    const Type m_hit{m_types, "sample.Hit"};
    const protobuf::FieldDescriptor* const m_hitShip = m_hit.Field("shipId");
    const protobuf::FieldDescriptor* const m_shot = m_hit.Field("shot");
    const Type m_result{m_types, "sample.HitResult"};
    const protobuf::FieldDescriptor* const m_resultShip = m_result.Field("shipId");
    const protobuf::FieldDescriptor* const m_damage = m_result.Field("damage");
    const protobuf::FieldDescriptor* const m_hpLeft = m_result.Field("hpLeft");
    const protobuf::FieldDescriptor* const m_critical = m_result.Field("critical");
};
} // namespace

BENCH(Pb) {
    const std::string set = DescriptorSet();
    const auto env = New<LuaEnv>();
    env->AddBuiltin("pb", lua::OpenPb);
    // The chunk receives the descriptor set as its argument, and assert turns a failed load into
    // an error. The types have to be loaded before run encodes anything.
    env->LoadString("assert(require('pb').load(...))")->Call(set);
    env->DoString(kScript);
    const Ref<LuaFunction> script = env->LoadString("return run(...)");
    Floor floor(set);
    int64_t fromLua = 0;
    int64_t fromFloor = 0;
    bench::Compare(
        "pb encode and decode of the sample's login and battle messages", 1.5,
        [&] { fromLua = script->Call<int64_t>(kRounds); }, [&] { fromFloor = floor.Run(kRounds); }, 9);
    // Over 2,000 rounds both sums come to 4,366,893. Asking for more than 0 rules out a match
    // between two runs that did nothing.
    bench::Check(fromLua == fromFloor && fromLua > 0, "both read back the same values");
}
