#include "core/Ref.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "core/TypeInfo.h"

namespace lifetime {

class WeakAnchor {
public:
    explicit WeakAnchor(RefCounted* object) : target(object) {}

    void lock() {
        while (m_busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() { m_busy.clear(std::memory_order_release); }

    RefCounted* target;
    std::atomic<int32_t> holders = 1;

private:
    std::atomic_flag m_busy;
};

void (*onAbandoned)(const RefCounted*) = nullptr;

namespace {

std::atomic<int64_t> liveCount = 0;

/// Each entry owns one count. Only the main thread runs scripts, so only it gets here.
std::vector<const RefCounted*>& Deferred() {
    static auto* const objects = new std::vector<const RefCounted*>;
    return *objects;
}

/// The objects noted since `StartCensus`. The lock also keeps a noted object's memory until `Census` is done with it.
struct Noted {
    std::mutex mutex;
    std::unordered_set<const RefCounted*> objects;
};

std::atomic<bool> censusRunning = false;

Noted& TheNoted() {
    static auto* const noted = new Noted;
    return *noted;
}

std::string ClassName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void NoteBirth(const RefCounted* object) {
    if (!censusRunning.load(std::memory_order_acquire))
        return;
    Noted& noted = TheNoted();
    const std::lock_guard lock(noted.mutex);
    noted.objects.insert(object);
}

void NoteDeath(const RefCounted* object) {
    if (!censusRunning.load(std::memory_order_acquire))
        return;
    Noted& noted = TheNoted();
    const std::lock_guard lock(noted.mutex);
    noted.objects.erase(object);
}

} // namespace

WeakAnchor* RetainAnchor(const RefCounted* object) {
    if (!object)
        return nullptr;
    WeakAnchor* anchor = object->m_anchor.load(std::memory_order_acquire);
    if (!anchor) {
        auto* fresh = new WeakAnchor(const_cast<RefCounted*>(object));
        if (object->m_anchor.compare_exchange_strong(anchor, fresh))
            anchor = fresh;
        else
            delete fresh;
    }
    return RetainAnchor(anchor);
}

WeakAnchor* RetainAnchor(WeakAnchor* anchor) {
    if (anchor)
        anchor->holders.fetch_add(1, std::memory_order_relaxed);
    return anchor;
}

void ReleaseAnchor(WeakAnchor* anchor) {
    if (anchor && anchor->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete anchor;
}

RefCounted* RetainTarget(WeakAnchor* anchor) {
    if (!anchor)
        return nullptr;
    const std::lock_guard lock(*anchor);
    if (!anchor->target)
        return nullptr;
    std::atomic<int32_t>& count = anchor->target->m_count;
    for (int32_t seen = count.load(); seen > 0;) {
        if (count.compare_exchange_weak(seen, seen + 1))
            return anchor->target;
    }
    return nullptr;
}

void ThrowUnusable(const RefCounted* object) {
    if (!object)
        throw NullError("an absent object was used");
    throw NullError(std::string("the ") + object->GetType().name + " has been destroyed");
}

void KeepUntilFrameEnd(const RefCounted& object) {
    object.AddReference();
    Deferred().push_back(&object);
}

void FreeDeferred() {
    if (ScriptCall::InProgress())
        return;
    std::vector<const RefCounted*>& objects = Deferred();
    while (!objects.empty()) {
        const RefCounted* object = objects.back();
        objects.pop_back();
        object->RemoveReference();
    }
}

int64_t LiveCount() {
    return liveCount.load(std::memory_order_relaxed);
}

void StartCensus() {
    Noted& noted = TheNoted();
    const std::lock_guard lock(noted.mutex);
    noted.objects.clear();
    censusRunning.store(true, std::memory_order_release);
}

std::vector<std::pair<std::string, int64_t>> Census() {
    std::map<std::string, int64_t> counts;
    {
        Noted& noted = TheNoted();
        const std::lock_guard lock(noted.mutex);
        std::map<const std::type_info*, int64_t> byType;
        for (const RefCounted* object : noted.objects)
            ++byType[&typeid(*object)];
        for (const auto& [type, count] : byType)
            counts[ClassName(*type)] += count;
    }
    std::vector<std::pair<std::string, int64_t>> result(counts.begin(), counts.end());
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return result;
}

} // namespace lifetime

RefCounted::RefCounted() : m_birth(lifetime::ScriptCall::s_clock) {
    lifetime::liveCount.fetch_add(1, std::memory_order_relaxed);
    lifetime::NoteBirth(this);
}

RefCounted::~RefCounted() {
    if (ReferenceCount() > 1 && lifetime::onAbandoned)
        lifetime::onAbandoned(this);
    if (lifetime::WeakAnchor* anchor = m_anchor.load(std::memory_order_acquire)) {
        {
            const std::lock_guard lock(*anchor);
            anchor->target = nullptr;
        }
        lifetime::ReleaseAnchor(anchor);
    }
    lifetime::NoteDeath(this);
    lifetime::liveCount.fetch_sub(1, std::memory_order_relaxed);
}

const TypeInfo& RefCounted::GetType() const {
    return types::OfObject(*this);
}

std::string RefCounted::ToString() const {
    return GetType().name;
}

void RefCounted::DropReferences() {
    for (const TypeInfo* type = &GetType(); type; type = type->base) {
        if (type->dropReferences)
            type->dropReferences(*this);
    }
}

void RefCounted::Free() const {
    if (m_birth < lifetime::ScriptCall::s_innermost)
        lifetime::KeepUntilFrameEnd(*this);
    else
        delete this;
}
