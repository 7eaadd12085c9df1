#pragma once
// Base of everything a scene owns, and the weak reference to it.
//
// A `Ref<T>` reads as missing once its target is destroyed, so "when it is set"
// checks stay honest even across scene loads. Destruction is deferred to the end
// of the frame: between Destroy and that point the target is still readable.
#include <cassert>
#include <memory>

namespace ob {

class Object {
  public:
    Object() : token_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The liveness token that weak references watch; it expires with the object.
    std::weak_ptr<char> token() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) token_ = other.token();
    }

    // The target, or nullptr when it was never set or has been destroyed.
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a missing Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    std::weak_ptr<char> token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace ob
