/*
 * Keeps one player per object in a vector searched from the front, and passes each step or jump on
 * to a snapshot of the players. `Add` and `Remove` change the vector before they call the player,
 * so a script reached from that call sees the group as it will stay.
 */
#include "host/battle/pause/JumpDict.h"

namespace {

/// Each step may reach a script that changes the group, so the objects are taken first.
std::vector<Ref<JumpObj>> Players(const std::vector<std::pair<Ref<SceneObject>, Ref<JumpObj>>>& jump) {
    // The copied references keep a player alive when it is removed midway; it still gets the
    // present call, while one added midway waits for the next.
    std::vector<Ref<JumpObj>> players;
    players.reserve(jump.size());
    for (const auto& [object, player] : jump)
        players.push_back(player);
    return players;
}

} // namespace

void JumpDict::Add(const Ref<SceneObject>& go) {
    if (!go)
        return;
    for (const auto& [object, player] : m_jump) {
        if (object == go)
            return;
    }
    const Ref<JumpObj> player = New<JumpObj>(go);
    // Stored before `OnStart`, so adding the same object again from there finds the entry and
    // returns.
    m_jump.emplace_back(go, player);
    player->OnStart();
}

void JumpDict::Remove(const Ref<SceneObject>& go) {
    const auto found = std::find_if(m_jump.begin(), m_jump.end(), [&](const auto& entry) { return entry.first == go; });
    if (found == m_jump.end())
        return;
    // Held here because erasing drops the entry's reference and invalidates `found`. With the
    // entry gone first, a nested `Remove` of the same object cannot end the player twice.
    const Ref<JumpObj> player = found->second;
    m_jump.erase(found);
    player->OnEnd();
}

void JumpDict::OnUpdate(float deltaTime) {
    for (const Ref<JumpObj>& player : Players(m_jump))
        player->OnUpdate(deltaTime);
}

void JumpDict::OnJump(float dura) {
    for (const Ref<JumpObj>& player : Players(m_jump))
        player->OnJump(dura);
}
