#pragma once

#include <cstdint>

namespace engine {

class Create;

/// Base of every engine object: an intrusive reference count.
///
/// Objects are born with one reference, owned by whoever called `new`. The static
/// `create…` functions of engine and game classes make them through `Create::object`, which
/// hands that reference to the autorelease pool (`autorelease()`), so the object lives until
/// the end of the current frame unless somebody `retain()`s it: a parent node, a `RefPtr`, a
/// queue.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the object deletes itself when the count reaches zero.
    void release();
    /// Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();

    std::uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    std::uint32_t referenceCount_ = 1;
};

}  // namespace engine
