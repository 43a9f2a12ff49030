#include "platform/collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/error.h"
#include "platform/text.h"
#include "platform/testing.h"

namespace {

using plat::testing::errorOf;

using plat::Collection;
using plat::Variant;

TEST(Collection, KeysIgnoreCaseButBlanksCount) {
  auto c = Collection::create();
  c->Add(Variant("x"), "Clave");
  c->Add(Variant("y"), " Clave");
  c->Add(Variant("z"), "ÑANDÚ");
  EXPECT_EQ(c->Item("CLAVE").str(), "x");
  EXPECT_EQ(c->Item(" clave").str(), "y");
  EXPECT_EQ(c->Item("ñandú").str(), "z");
  EXPECT_EQ(errorOf([&] { c->Item("Clave "); }), plat::err::kInvalidCall);
  EXPECT_EQ(errorOf([&] { c->Add(Variant("w"), "clave"); }), plat::err::kDuplicateKey);
  EXPECT_EQ(c->Count(), 3);
}

TEST(Collection, PositionsStartAtOneAndFollowRemovals) {
  auto c = Collection::create();
  c->Add(Variant("a"), "A");
  c->Add(Variant("b"));
  c->Add(Variant("c"), "C");
  EXPECT_EQ(c->Item(1L).str(), "a");
  EXPECT_EQ(c->Item(Variant(3)).str(), "c");
  EXPECT_EQ(errorOf([&] { c->Item(0L); }), plat::err::kSubscript);
  EXPECT_EQ(errorOf([&] { c->Item(4L); }), plat::err::kSubscript);
  c->Remove("a");
  EXPECT_EQ(c->Count(), 2);
  EXPECT_EQ(c->Item(1L).str(), "b");
  EXPECT_EQ(c->IndexOf("c"), 2);
  c->AddBefore(Variant("first"), "F", 1);
  EXPECT_EQ(c->Item(1L).str(), "first");
  EXPECT_EQ(c->Item("C").str(), "c");
  EXPECT_EQ(c->IndexOf("C"), 3);
  EXPECT_FALSE(c->KeyAt(2).has_value());
  EXPECT_EQ(errorOf([&] { c->Remove("zz"); }), plat::err::kInvalidCall);
}

TEST(Collection, IsSharedByReference) {
  auto c = Collection::create();
  plat::ColRef other = c;
  Variant held(c);
  other->Add(Variant(7), "n");
  EXPECT_EQ(plat::asCollection(held)->Item("N").lng(), 7);
  EXPECT_EQ(held.as<Collection>().get(), c.get());
}

TEST(Collection, IteratesInOrder) {
  auto c = Collection::create();
  for (int i = 1; i <= 5; ++i) c->Add(Variant(i));
  int expect = 1;
  for (const auto& e : *c) EXPECT_EQ(e.item.lng(), expect++);
}

// Many adds (at the end, before and after), removals by key and position
// (often the first), and clears, checked at every step against a plain list
// scanned in order.
// Keys differ only in case and blanks, and many share a run of the index.
TEST(Collection, KeysFollowEveryInsertAndRemoval) {
  auto c = Collection::create();
  std::vector<std::pair<std::string, std::optional<std::string>>> model;
  std::mt19937 rng(7);
  auto keyOf = [&](unsigned n) {
    std::string k = "k" + std::to_string(n % 300);
    if (n & 1) k = plat::UCase(k);
    if (n % 7 == 0) k += " ";
    return k;
  };
  auto modelIndex = [&](const std::string& k) -> long {
    for (size_t i = 0; i < model.size(); ++i)
      if (model[i].second && plat::equalsNoCase(*model[i].second, k)) return static_cast<long>(i) + 1;
    return 0;
  };
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    const unsigned op = rng() % 100, n = rng();
    const std::string key = keyOf(n), value = "v" + std::to_string(step);
    const long count = static_cast<long>(model.size());
    if (op < 45) {
      const bool keyed = n % 5 != 0;
      // Often the first place: the front is kept apart from the rest.
      const long at = count == 0 ? 0 : n % 3 == 0 ? 1 : static_cast<long>(rng() % static_cast<unsigned>(count)) + 1;
      const bool duplicate = keyed && modelIndex(key) != 0;
      const auto run = [&] {
        std::optional<std::string> k = keyed ? std::optional<std::string>(key) : std::nullopt;
        if (op < 25 || at == 0) c->Add(Variant(value), k);
        else if (op < 35) c->AddBefore(Variant(value), k, at);
        else c->AddAfter(Variant(value), k, at);
      };
      EXPECT_EQ(errorOf(run), duplicate ? plat::err::kDuplicateKey : 0);
      if (!duplicate) {
        const size_t where = op < 25 || at == 0 ? model.size() : op < 35 ? static_cast<size_t>(at - 1) : static_cast<size_t>(at);
        model.insert(model.begin() + static_cast<long>(where),
                     {value, keyed ? std::optional<std::string>(key) : std::nullopt});
      }
    } else if (op < 70) {
      const long i = modelIndex(key);
      EXPECT_EQ(errorOf([&] { c->Remove(key); }), i ? 0 : plat::err::kInvalidCall);
      if (i) model.erase(model.begin() + (i - 1));
    } else if (op < 95) {
      if (count == 0) continue;
      const long at = n % 2 == 0 ? 1 : static_cast<long>(rng() % static_cast<unsigned>(count)) + 1;
      c->Remove(at);
      model.erase(model.begin() + (at - 1));
    } else if (op < 96) {
      c->Clear();
      model.clear();
    }
    ASSERT_EQ(c->Count(), static_cast<long>(model.size()));
    for (unsigned probe = 0; probe < 300; probe += 37) {
      const std::string k = keyOf(probe * 2 + (n & 1));
      const long i = modelIndex(k);
      ASSERT_EQ(c->IndexOf(k), i) << k;
      ASSERT_EQ(c->Exists(k), i != 0) << k;
      if (i) { ASSERT_EQ(c->Item(k).str(), model[static_cast<size_t>(i - 1)].first) << k; }
    }
  }
  for (size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(c->Item(static_cast<long>(i) + 1).str(), model[i].first);
    EXPECT_EQ(c->KeyAt(static_cast<long>(i) + 1), model[i].second);
  }
}

// Caches made from a collection trust Changes(): every change must move it,
// and reading must not.
TEST(Collection, EveryChangeMovesTheChangeCount) {
  const std::vector<std::pair<const char*, std::function<void(Collection&)>>> changes = {
      {"Add", [](Collection& c) { c.Add(Variant("n")); }},
      {"AddBefore", [](Collection& c) { c.AddBefore(Variant("n"), "N", 1); }},
      {"AddAfter", [](Collection& c) { c.AddAfter(Variant("n"), std::nullopt, 2); }},
      {"Remove first", [](Collection& c) { c.Remove(1L); }},
      {"Remove last", [](Collection& c) { c.Remove(c.Count()); }},
      {"Remove by key", [](Collection& c) { c.Remove("b"); }},
      {"Set by position", [](Collection& c) { c.Set(1, Variant("n")); }},
      {"Set by key", [](Collection& c) { c.Set("A", Variant("n")); }},
      {"Clear", [](Collection& c) { c.Clear(); }},
      {"assigned a copy", [](Collection& c) { c = Collection(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Collection c;
    c.Add(Variant("a"), "A");
    c.Add(Variant("b"), "B");
    const auto before = c.Changes();
    c.Item("a");
    c.IndexOf("B");
    c.Reserve(10);
    for (const auto& e : c) (void)e;
    EXPECT_EQ(c.Changes(), before);
    change(c);
    EXPECT_GT(c.Changes(), before);
  }
}

TEST(Collection, ReservedRoomChangesNothingSeen) {
  auto c = Collection::create();
  c->Add(Variant("a"), "A");
  c->Reserve(100);
  c->Reserve(0);
  EXPECT_EQ(c->Count(), 1);
  EXPECT_EQ(c->Item("a").str(), "a");
  for (int i = 0; i < 100; ++i) c->Add(Variant(i), "n" + std::to_string(i));
  EXPECT_EQ(c->IndexOf("N99"), 101);
  EXPECT_EQ(errorOf([&] { c->Add(Variant(1), "a"); }), plat::err::kDuplicateKey);
}

}  // namespace
