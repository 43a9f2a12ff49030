#pragma once
// The intra-community operations, change-of-address and other census data
// screens. Callers create them by form name (plat::CreateObject, or the
// shell's FabricaPantallas) and reach them by member name; these classes are
// for the registration and the tests.
#include "pantallas/FormularioSeccion.h"
#include "pantallas/PresentadoresSecciones4.h"

class F_OP_INTR : public FormularioSeccion {
 public:
  F_OP_INTR();
};

class F_CAMBIO_DOM : public FormularioSeccion, public VistaMiembros {
 public:
  F_CAMBIO_DOM();

  plat::Variant Miembro(const std::string& p_strControl, std::int32_t p_intIndice,
                        const std::string& p_strMiembro) const override;
  void Miembro(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strMiembro,
               const plat::Variant& p_Valor) override;
};

class F_OTR_DAT_CEN : public FormularioSeccion, public VistaMiembros {
 public:
  F_OTR_DAT_CEN();

  plat::Variant Miembro(const std::string& p_strControl, std::int32_t p_intIndice,
                        const std::string& p_strMiembro) const override;
  void Miembro(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strMiembro,
               const plat::Variant& p_Valor) override;
};

// Registers the three under their form names.
void RegistrarPantallasSecciones4();
