#pragma once
// The first-run question: a local or a network installation.
#include "forms/form.h"

class F_RED : public plat::forms::Form {
 public:
  F_RED();
  // True after "Continuar" with the network option chosen.
  bool booRed = false;

 protected:
  void loadEvent() override;
};
