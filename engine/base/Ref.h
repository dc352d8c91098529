#pragma once
// Intrusive reference counting: every engine object derives from Ref and is
// handled through Ptr<T>. A new object starts with a count of one owned by
// whoever created it; factories hand that count over in a Ptr.
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();
    int refCount() const { return refCount_; }

    // Unique for the life of the process; screens use it as subscriber key.
    uint32_t objectId() const { return objectId_; }

private:
    int refCount_ = 1;
    uint32_t objectId_;
};

// Strong handle. Adopt a fresh object (count already 1) with Ptr<T>::adopt,
// or share an existing one with the converting constructor (retains).
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) { if (p_) p_->retain(); }
    Ptr(const Ptr& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    Ptr(const Ptr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ptr() { if (p_) p_->release(); }

    // Assigning the object already held touches no count (a command refilled
    // every frame with the same texture, say).
    Ptr& operator=(const Ptr& o) noexcept {
        if (p_ == o.p_) return *this;
        if (o.p_) o.p_->retain();
        T* old = std::exchange(p_, o.p_);
        if (old) old->release();
        return *this;
    }
    Ptr& operator=(Ptr&& o) noexcept {
        if (this == &o) return *this;
        T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
        if (old) old->release();
        return *this;
    }

    static Ptr adopt(T* p) { Ptr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const Ptr& a, const Ptr& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ptr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// Creates a T and adopts it. Use T::create factories where initialisation can fail.
template <class T, class... Args>
Ptr<T> make(Args&&... args) {
    return Ptr<T>::adopt(new T(std::forward<Args>(args)...));
}

template <class T, class U>
Ptr<T> ptr_cast(const Ptr<U>& p) {
    return Ptr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace engine
