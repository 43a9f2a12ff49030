// The NIF request dialog on its real window: each option's letters both
// ways, Accept only after a click, Enter and the close box accept nothing.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "dialogos_fixture.h"
#include "forms/controls.h"
#include "forms/forms.h"
#include "lists/F_SOL_NIF.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "screens/clsGestorPantallas.h"
#include "shell/VarGlobal.h"

namespace dlg_test {
namespace {

using plat::forms::Form;

struct Fila {
  int opcion;
  const char* tipo;
  const char* subtipo;
};

const Fila kTabla[] = {{0, "A", ""}, {1, "B", ""}, {2, "G", "U"}, {3, "N", ""}, {4, "E", ""},
                       {5, "G", "C"}, {6, "H", ""}, {7, "G", "O"}, {8, "Q", ""}, {9, "F", ""}};

QWidget* Opcion(Form& f, int i) { return f.control("opt", i)->widget(); }
bool Aceptar(Form& f) { return f.control("cmd", 0)->enabled(); }

// A click on the option's own circle: a short caption leaves the rest of
// its width unclickable.
void Elegir(Form& f, int i) {
  QWidget* w = Opcion(f, i);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// Shows the dialog modally and runs the test's steps inside its loop; the
// steps close it.
void Mostrar(F_SOL_NIF& f, std::function<void(Form&)> pasos) {
  plat::forms::whenModalShown([pasos = std::move(pasos)](Form& d) {
    pasos(d);
    if (!d.loaded()) return;
    ADD_FAILURE() << "the dialog stayed open";
    d.unload();
  });
  f.showModal();
}

class SolNif : public Dialogos, public ::testing::WithParamInterface<Fila> {};

// A click on the option and Accept give its letters; the letters given
// before showing select that option again, and read back unchanged.
TEST_P(SolNif, OptionGivesItsLettersAndLettersSelectIt) {
  const Fila& fila = GetParam();
  auto f = Form::make<F_SOL_NIF>();
  Mostrar(*f, [&](Form& d) {
    Elegir(d, fila.opcion);
    QTest::mouseClick(d.control("cmd", 0)->widget(), Qt::LeftButton);
  });
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(f->strTipoEntidad(), fila.tipo);
  EXPECT_EQ(f->strSubTipoEntidad(), fila.subtipo);

  auto g = Form::make<F_SOL_NIF>();
  g->strTipoEntidad() = fila.tipo;
  g->strSubTipoEntidad() = fila.subtipo;
  Mostrar(*g, [&](Form& d) {
    for (int i = 0; i < VistaSolNif::kOpciones; ++i)
      EXPECT_EQ(d.controlAs<plat::forms::OptionButton>("opt", i)->value(), i == fila.opcion) << i;
    // Chosen by program, not by the user.
    EXPECT_FALSE(Aceptar(d));
    g->strTipoEntidad() = "X";
    g->PAN_MEM();
    d.unload();
  });
  EXPECT_EQ(g->strTipoEntidad(), fila.tipo);
  EXPECT_EQ(g->strSubTipoEntidad(), fila.subtipo);
  EXPECT_TRUE(boxes().boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Opciones, SolNif, ::testing::ValuesIn(kTabla),
                         [](const auto& i) { return "opt" + std::to_string(i.param.opcion); });

struct Letras {
  const char* nombre;
  const char* tipo;
  const char* subtipo;
  int opcion;  // -1: none selected
  const char* tipoLeido;
  const char* subtipoLeido;
};

const Letras kLetras[] = {
    {"G without subtype selects nothing", "G", "", -1, "", ""},
    {"G with an unknown subtype selects nothing", "G", "X", -1, "", ""},
    {"Q whatever the subtype", "Q", "C", 8, "Q", ""},
    {"A with a stale subtype reads A alone", "A", "C", 0, "A", ""},
    {"a letter outside the table selects nothing", "Z", "", -1, "", ""},
    {"no letters select nothing", "", "", -1, "", ""},
};

class SolNifLetras : public Dialogos, public ::testing::WithParamInterface<Letras> {};

TEST_P(SolNifLetras, MemPanThenPanMem) {
  const Letras& c = GetParam();
  auto f = Form::make<F_SOL_NIF>();
  f->strTipoEntidad() = c.tipo;
  f->strSubTipoEntidad() = c.subtipo;
  f->load();
  for (int i = 0; i < VistaSolNif::kOpciones; ++i)
    EXPECT_EQ(f->controlAs<plat::forms::OptionButton>("opt", i)->value(), i == c.opcion) << i;
  f->PAN_MEM();
  EXPECT_EQ(f->strTipoEntidad(), c.tipoLeido);
  EXPECT_EQ(f->strSubTipoEntidad(), c.subtipoLeido);
  f->unload();
}

INSTANTIATE_TEST_SUITE_P(Letras, SolNifLetras, ::testing::ValuesIn(kLetras), [](const auto& i) {
  std::string n = i.param.nombre;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

class SolNifUso : public Dialogos {};

TEST_F(SolNifUso, AcceptWaitsForAClick) {
  auto f = Form::make<F_SOL_NIF>();
  Mostrar(*f, [&](Form& d) {
    EXPECT_FALSE(Aceptar(d));
    Elegir(d, 3);
    EXPECT_TRUE(Aceptar(d));
    d.unload();
  });
}

// Enter on the chosen option accepts nothing: the dialog handles no keys.
TEST_F(SolNifUso, EnterDoesNotAccept) {
  auto f = Form::make<F_SOL_NIF>();
  bool abierta = false;
  Mostrar(*f, [&](Form& d) {
    Elegir(d, 5);
    ASSERT_EQ(QApplication::focusWidget(), Opcion(d, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    abierta = d.loaded();
    EXPECT_EQ(QApplication::focusWidget(), Opcion(d, 5));
    d.window()->close();
  });
  EXPECT_TRUE(abierta);
  EXPECT_EQ(f->strTipoEntidad(), "");
  EXPECT_EQ(f->strSubTipoEntidad(), "");
}

TEST_F(SolNifUso, ClosingGivesEmptyLetters) {
  for (bool elegir : {false, true}) {
    SCOPED_TRACE(elegir ? "after choosing" : "without choosing");
    auto f = Form::make<F_SOL_NIF>();
    Mostrar(*f, [&](Form& d) {
      if (elegir) Elegir(d, 9);
      d.window()->close();
    });
    EXPECT_FALSE(f->loaded());
    EXPECT_EQ(f->strTipoEntidad(), "");
    EXPECT_EQ(f->strSubTipoEntidad(), "");
  }
}

// Without its captions the dialog still opens, in its design texts, after
// the load's box; Accept still waits.
TEST_F(SolNifUso, MissingDefinitionStillOpens) {
  goGestorPantallas->Definiciones()->Remove("F_SOL_NIF");
  auto f = Form::make<F_SOL_NIF>();
  f->strTipoEntidad() = "B";
  f->load();
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, "Form_Load");
  EXPECT_EQ(f->caption(), "Solicitud de nif_");
  EXPECT_TRUE(f->controlAs<plat::forms::OptionButton>("opt", 1)->value());
  EXPECT_FALSE(Aceptar(*f));
  f->unload();
}

class SolNifFoto : public Dialogos, public ::testing::WithParamInterface<const char*> {};

TEST_P(SolNifFoto, CaptionsFitInBothLanguages) {
  auto f = Form::make<F_SOL_NIF>();
  f->strIdioma() = GetParam();
  f->show();
  Elegir(*f, 7);
  for (int i = 0; i < VistaSolNif::kOpciones; ++i) {
    auto* b = qobject_cast<QRadioButton*>(Opcion(*f, i));
    ASSERT_TRUE(b);
    EXPECT_LE(b->sizeHint().width(), b->width()) << plat::toUtf8(plat::fromQ(b->text()));
  }
  EXPECT_TRUE(boxes().boxes().empty());
  Foto(f->window(), std::string("dialogo_sol_nif_") + GetParam());
  f->unload();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, SolNifFoto, ::testing::Values("C", "E"),
                         [](const auto& i) { return std::string(i.param[0] == 'E' ? "Euskera" : "Castellano"); });

}  // namespace
}  // namespace dlg_test
