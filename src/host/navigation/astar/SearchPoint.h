#pragma once

#include "core/Number.h"
#include "core/Patch.h"

/// A cell that a search has visited, as the base of `Point`.
template <class Point, class Cell>
class SearchPoint : public RefCounted {
public:
    /// Where it was reached from; absent for a search's first cell.
    Ref<Point> parent;
    /// The cost so far plus the estimate of the rest.
    int f = 0;
    /// The cost so far.
    int g = 0;
    int x = 0;
    int y = 0;

    /// A path can be too long to free by recursion.
    ~SearchPoint() override {
        while (parent.get() && parent.get()->ReferenceCount() == 1)
            parent = std::exchange(parent.get()->parent, nullptr);
    }

    PROPERTY Cell node() const {
        PATCH_HOOK(SearchPoint, "get_node", Cell, this);
        return {x, y};
    }

    void Reset(int _x, int _y) {
        PATCH_HOOK(SearchPoint, "Reset", void, this, _x, _y);
        parent = nullptr;
        f = g = 0;
        x = _x;
        y = _y;
    }
    void Clear() {
        PATCH_HOOK(SearchPoint, "Clear", void, this);
        Reset(0, 0);
    }
    void UpdateF(int value) {
        PATCH_HOOK(SearchPoint, "UpdateF", void, this, value);
        f = value;
    }

    /// The cheaper point compares greater.
    int CompareTo(const Point& other) const {
        PATCH_HOOK(SearchPoint, "CompareTo", int, this, other);
        return number::WrappingSubtract(other.f, f);
    }
    /// Whether `obj` is a point on the same cell.
    bool Equals(const Variant& obj) const {
        PATCH_HOOK(SearchPoint, "Equals", bool, this, obj);
        const auto* other = dynamic_cast<const Point*>(obj.object());
        return other && other->x == x && other->y == y;
    }
    /// By identity, not by cell.
    int GetHashCode() const {
        PATCH_HOOK(SearchPoint, "GetHashCode", int, this);
        return static_cast<int>(reinterpret_cast<uintptr_t>(this) / alignof(std::max_align_t));
    }

protected:
    SearchPoint() { FreeWithoutDelay(); }
};
