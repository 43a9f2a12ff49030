#pragma once
// What the system took from COM, kept small: classes created by identifier
// where a caller creates by identifier, and calls by member name only where a
// caller relies on them (with the failure of a missing member).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace plat {

using ClassFactory = std::function<ObjectRef()>;

// Registers a class under its identifier (case-insensitive); a later
// registration replaces an earlier one.
void registerClass(const std::string& classId, ClassFactory factory);
// Raises 429 when no class has that identifier.
ObjectRef CreateObject(const std::string& classId);
template <class T>
std::shared_ptr<T> CreateObjectAs(const std::string& classId) {
  return Variant(CreateObject(classId)).as<T>();
}

// How a member is reached by name, as the Windows toolkit's CallByName took it.
enum class CallType { Method = 1, Get = 2, Let = 4 };

// A class whose members can be called by name: methods, and properties read
// (get) and written (let), each with optional index arguments. Members are
// exposed by the class itself; arguments travel by reference so a member can
// write them back. A later exposure of a name replaces that direction only.
class Dispatch {
 public:
  virtual ~Dispatch() = default;
  using Member = std::function<Variant(std::vector<Variant>& args)>;
  using Getter = std::function<Variant(std::vector<Variant>& args)>;
  using Setter = std::function<void(std::vector<Variant>& args, const Variant& value)>;

  // A method call. Late-bound callers read properties with the same call, so
  // a member with only a get answers it too. Raises 438 when neither exists.
  Variant invoke(const std::string& member, std::vector<Variant>& args);
  // A property read; a method answers it too (its result). 438 otherwise.
  Variant get(const std::string& member, std::vector<Variant>& args);
  Variant get(const std::string& member);
  // A property write: 438 when the member has no let.
  void let(const std::string& member, std::vector<Variant>& args, const Variant& value);
  void let(const std::string& member, const Variant& value);
  // Any direction.
  bool hasMember(const std::string& member) const;
  bool canGet(const std::string& member) const;
  bool canLet(const std::string& member) const;

 protected:
  void expose(const std::string& member, Member fn);
  // Either function may be empty: that direction is missing (438).
  void exposeProperty(const std::string& member, std::function<Variant()> get,
                      std::function<void(const Variant&)> let);
  void exposeIndexedProperty(const std::string& member, Getter get, Setter let);

 private:
  struct Entry {
    Member method;
    Getter get;
    Setter let;
  };
  std::map<std::string, Entry> members_;  // upper-cased names
};

// Calls a member by name: raises 91 for no object, 438 when the object does
// not take calls by name or lacks the member (or that direction of it).
Variant CallByName(const ObjectRef& object, const std::string& member, std::vector<Variant>& args);
Variant CallByName(const ObjectRef& object, const std::string& member);
// With a call type: for Let the last argument is the value, the others index it.
Variant CallByName(const ObjectRef& object, const std::string& member, CallType type,
                   std::vector<Variant>& args);
Variant CallByName(const ObjectRef& object, const std::string& member, CallType type);

}  // namespace plat
