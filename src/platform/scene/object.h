// Object: what scene objects and components share — a name and a lifetime that weak handles watch.
#pragma once
#include <memory>
#include <string>

namespace ka {

class Object {
 public:
  explicit Object(std::string name = {}) : _name(std::move(name)), _life(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  /// The token weak handles watch; it expires when the object is destroyed.
  std::weak_ptr<char> LifeToken() const { return _life; }

 private:
  std::string _name;
  std::shared_ptr<char> _life;
};

/// A non-owning handle that reads empty once its object is destroyed, never dangling.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* p) : _ptr(p), _token(p ? p->LifeToken() : std::weak_ptr<char>{}) {}  // NOLINT: implicit by design
  T* get() const { return _token.expired() ? nullptr : _ptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Weak{}; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<char> _token;
};

}  // namespace ka
