// Built into every test program that reaches the forms layer: an answer given
// with whenModalShown that no modal form took by the end of a test fails it,
// since the window the test meant to answer never came.
#include <gtest/gtest.h>

#include "forms/form.h"

namespace {

class UnusedModalAnswers : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (std::size_t n = plat::forms::discardModalHooks())
      ADD_FAILURE() << n << " answer(s) given with whenModalShown found no modal form shown to take them";
  }
};

const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnusedModalAnswers);
  return true;
}();

}  // namespace
