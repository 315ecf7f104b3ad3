// Weak handles: a pointer that reads empty once its object or component is gone, instead of
// dangling. Scene objects and components carry a life token; handles share it.
//
//   static Instance<GameManager> instance;   // class-level, survives scene loads
//   instance = this;                          // on creation
//   if (auto* gm = GameManager::instance.get()) gm->WinGame();
#pragma once

#include <memory>

namespace nj {

struct LifeToken {
    bool alive = true;
};

/// Base of everything a weak handle can point at. Destruction marks the token dead.
class Alive {
public:
    Alive() : token_(std::make_shared<LifeToken>()) {}
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    ~Alive() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <typename T> class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) { reset(p); }
    Weak& operator=(T* p) {
        reset(p);
        return *this;
    }
    Weak& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    /// The object, or nullptr once it has been destroyed.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* p) {
        ptr_ = p;
        token_ = p ? p->lifeToken() : nullptr;
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

/// A class-level handle to the live component of a type (`GameManager::instance`).
template <typename T> using Instance = Weak<T>;

} // namespace nj
