/*
 * Finds descendants of a transform by name and sorts lists of transforms by name. Each public
 * search picks a kind of comparison and passes it to FindFirst or FindAll, which both use Walk to
 * visit the tree and Matches to test names. The root itself is not tested. The sorts hand a
 * comparator to SortInPlace; the numeric one also depends on a shared prefix length that must be
 * set before sorting starts.
 */
#include "host/engineutil/transform/TransformUtil.h"

#include "core/Number.h"
#include "core/Sort.h"
#include "core/Text.h"

namespace {

using Name = std::optional<std::string_view>;
using Names = Array<std::optional<std::string>>;
using Transforms = List<Ref<Transform>>;

// Used as a template argument, so the kind of comparison is chosen at compile time.
enum class Test { Equals, StartsWith, EndsWith, Contains };

template <Test Kind>
bool Matches(std::string_view name, Name wanted, bool ignoreCase) {
    // An absent name equals nothing and gives false, but a prefix, suffix or substring test cannot
    // be made without one and throws. This runs per visited child, so a root without children does
    // not throw.
    if (!wanted) [[unlikely]] {
        if (Kind != Test::Equals)
            throw ArgumentError("the name to search for is absent");
        return false;
    }
    if constexpr (Kind == Test::Equals)
        return ignoreCase ? text::EqualsIgnoreCase(name, *wanted) : name == *wanted;
    else if constexpr (Kind == Test::StartsWith)
        return ignoreCase ? text::StartsWithIgnoreCase(name, *wanted) : name.starts_with(*wanted);
    else if constexpr (Kind == Test::EndsWith)
        return ignoreCase ? text::EndsWithIgnoreCase(name, *wanted) : name.ends_with(*wanted);
    else
        return (ignoreCase ? text::FindIgnoreCase(name, *wanted) : name.find(*wanted)) != text::npos;
}

// Chosen when a whole array of names is wanted. An empty array matches nothing.
template <Test Kind>
bool Matches(std::string_view name, const Names& wanted, bool ignoreCase) {
    // Stops at the first match, so an absent entry makes a non-Equals search throw only if no
    // earlier entry matched.
    return std::ranges::any_of(wanted.items(), [&](Name one) { return Matches<Kind>(name, one, ignoreCase); });
}

/// Visits in pre-order until `stopsAt` answers true, and gives that transform.
template <class Visitor>
Transform* Walk(const Transform& root, bool recursion, const Visitor& stopsAt) {
    for (Transform* child : root.children()) {
        // The child is tested before its own children: with A holding A1, followed by B, the order
        // is A, A1, B.
        if (stopsAt(*child))
            return child;
        // Without recursion only direct children are visited; a childless node needs no further
        // call.
        if (!recursion || child->children().empty())
            continue;
        // A hit deeper down is passed straight up, which ends the loops at the outer levels as
        // well.
        if (Transform* found = Walk(*child, recursion, stopsAt))
            return found;
    }
    return nullptr;
}

// Gives the first match in pre-order, or null if there is none.
template <Test Kind>
Ref<Transform> FindFirst(const Transform& root, Name wanted, bool recursion, bool ignoreCase) {
    return Walk(root, recursion,
                [&](Transform& child) { return Matches<Kind>(child.gameObject().name(), wanted, ignoreCase); });
}

template <Test Kind, class Wanted>
Transforms FindAll(const Transform& root, const Wanted& wanted, bool recursion, bool ignoreCase,
                   const Transforms& inList) {
    // Matches are added after whatever inList already holds; nothing is cleared or checked for
    // duplicates, so a reused list accumulates results.
    const Transforms found = inList ? inList : Transforms();
    Walk(root, recursion, [&](Transform& child) {
        if (Matches<Kind>(child.gameObject().name(), wanted, ignoreCase))
            found.Add(&child);
        // Never stopping is what makes Walk cover the whole range, and its return value is
        // therefore ignored.
        return false;
    });
    return found;
}

// Replaces the items of the given list and returns that list, so the caller's order changes even
// if the result is ignored.
template <class Compare>
Transforms SortInPlace(const Transforms& list, Compare compare) {
    list.items() = sorting::Sorted(list.items(), compare);
    return list;
}

} // namespace

Ref<Transform> TransformUtil::FindChild(Transform& root, Name childName, bool recursion, bool ignoreCase) {
    return FindFirst<Test::Equals>(root, childName, recursion, ignoreCase);
}

Ref<Transform> TransformUtil::FindChildStartsWith(Transform& root, Name childName, bool recursion, bool ignoreCase) {
    return FindFirst<Test::StartsWith>(root, childName, recursion, ignoreCase);
}

Ref<Transform> TransformUtil::FindChildEndsWith(Transform& root, Name childName, bool recursion, bool ignoreCase) {
    return FindFirst<Test::EndsWith>(root, childName, recursion, ignoreCase);
}

Ref<Transform> TransformUtil::FindChildContains(Transform& root, Name childName, bool recursion, bool ignoreCase) {
    return FindFirst<Test::Contains>(root, childName, recursion, ignoreCase);
}

Transforms TransformUtil::FindChildren(Transform& root, Name childName, bool recursion, bool ignoreCase,
                                       const Transforms& inList) {
    return FindAll<Test::Equals>(root, childName, recursion, ignoreCase, inList);
}

Transforms TransformUtil::FindChildrenStartsWith(Transform& root, Name childName, bool recursion, bool ignoreCase,
                                                 const Transforms& inList) {
    return FindAll<Test::StartsWith>(root, childName, recursion, ignoreCase, inList);
}

Transforms TransformUtil::FindChildrenEndsWith(Transform& root, Name childName, bool recursion, bool ignoreCase,
                                               const Transforms& inList) {
    return FindAll<Test::EndsWith>(root, childName, recursion, ignoreCase, inList);
}

Transforms TransformUtil::FindChildrenContains(Transform& root, Name childName, bool recursion, bool ignoreCase,
                                               const Transforms& inList) {
    return FindAll<Test::Contains>(root, childName, recursion, ignoreCase, inList);
}

// A child is added once even if several of the names match it, and results follow tree order, not
// the order of the names.
Transforms TransformUtil::FindChildrenArray(Transform& root, const Names& childNames, bool recursion, bool ignoreCase,
                                            const Transforms& inList) {
    return FindAll<Test::Equals>(root, childNames, recursion, ignoreCase, inList);
}

Transforms TransformUtil::FindChildrenStartsWithArray(Transform& root, const Names& childNames, bool recursion,
                                                      bool ignoreCase, const Transforms& inList) {
    return FindAll<Test::StartsWith>(root, childNames, recursion, ignoreCase, inList);
}

Transforms TransformUtil::FindChildrenEndsWithArray(Transform& root, const Names& childNames, bool recursion,
                                                    bool ignoreCase, const Transforms& inList) {
    return FindAll<Test::EndsWith>(root, childNames, recursion, ignoreCase, inList);
}

Transforms TransformUtil::FindChildrenContainsArray(Transform& root, const Names& childNames, bool recursion,
                                                    bool ignoreCase, const Transforms& inList) {
    return FindAll<Test::Contains>(root, childNames, recursion, ignoreCase, inList);
}

// Compares names as text, so "Item10" comes before "Item2".
Transforms TransformUtil::SortTransListByName(const Transforms& transformList) {
    return SortInPlace(transformList, &SortTransform);
}

Transforms TransformUtil::SortTransListByNameNumber(const Transforms& transformList, int prefixLen) {
    // The comparator takes just two transforms, so the prefix length reaches it through this
    // static member. It must be set before the sort and keeps its value afterwards.
    _cacheSortTransformNumber = prefixLen;
    return SortInPlace(transformList, &SortTransformNumber);
}

// A pair with a null reference counts as equal.
int TransformUtil::SortTransform(const Ref<Transform>& a, const Ref<Transform>& b) {
    return a && b ? a->name().compare(b->name()) : 0;
}

// Orders by the number after a shared prefix: with length 4, "Item2" comes before "Item10" because
// 2 is less than 10. Otherwise it falls back to comparing the full names, as for "Item2" and
// "ItemA".
int TransformUtil::SortTransformNumber(const Ref<Transform>& a, const Ref<Transform>& b) {
    if (!a || !b)
        return 0;
    // Checked before the cast, since a negative value would turn into a huge size_t. It is reached
    // only when two non-null entries are compared.
    if (_cacheSortTransformNumber < 0)
        throw ArgumentError("the prefix length is negative");
    const auto prefix = static_cast<size_t>(_cacheSortTransformNumber);
    // The prefix length counts UTF-16 units, so the names are converted before being cut; byte
    // offsets would differ for non-ASCII text.
    const std::u16string first = text::ToUtf16(a->name());
    const std::u16string second = text::ToUtf16(b->name());
    // Both names must be longer than the prefix, which leaves at least one unit to parse, and must
    // agree on the prefix itself.
    if (prefix < first.size() && prefix < second.size() && first.compare(0, prefix, second, 0, prefix) == 0) {
        // Both remainders must parse as 32-bit integers. The values are then compared, not
        // subtracted, because a difference such as 2147483647 minus -1 would overflow.
        const auto x = number::TryParse<int32_t>(text::FromUtf16(first.substr(prefix)));
        const auto y = number::TryParse<int32_t>(text::FromUtf16(second.substr(prefix)));
        if (x && y)
            return (*x > *y) - (*x < *y);
    }
    return a->name().compare(b->name());
}
