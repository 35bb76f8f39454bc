#pragma once
// Weak handle to an engine object: reads as empty once the target is destroyed.
//
// `get()` and `operator bool` are how code asks whether the target is there. `->` and `*` say
// it must be: on an empty handle they stop the program with the place and the handle's type
// (in every build; the test is the one get() makes anyway, and going on would be undefined).
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace engine::guard {
// Logs "an empty Ref<T> was dereferenced" with the type's name and aborts (Guard.cpp).
[[noreturn]] void EmptyRef(const std::type_info& type);
}  // namespace engine::guard

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    Ref(T& p) { Assign(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }
    Ref& operator=(T* p) {
        Assign(p);
        return *this;
    }

    T* get() const {
        if (!raw_ || ptr_.expired() || raw_->IsDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

  private:
    T* Checked() const {
        T* p = get();
        if (p == nullptr) [[unlikely]]
            guard::EmptyRef(typeid(T));
        return p;
    }
    void Assign(T* p) {
        raw_ = p;
        if (p)
            ptr_ = p->WeakSelf();
        else
            ptr_.reset();
    }
    std::weak_ptr<const void> ptr_;
    T* raw_ = nullptr;
};

}  // namespace engine
