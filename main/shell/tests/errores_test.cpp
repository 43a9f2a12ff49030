// The error list window: groups after the first, their headings and error
// lines with the message texts in the window's language, and its captions.
#include <string>
#include <vector>

#include <QTest>

#include "forms/controls.h"
#include "shell/F_ERRORES.h"
#include "ventanas_fixture.h"

using plat::Variant;
using Lineas = std::vector<std::string>;

namespace {

// Feeds the error window with groups built by hand and reads back the lines of its list. An error
// is a collection with CMP1, CMP2 and COD; a group is two heading texts followed by its errors; a
// message is found under "K_" and the error's code. The window is shown in a language, its lines
// and captions are copied, it is closed, and the tests compare the copies. The first group and a
// group without errors leave no lines.
class Errores : public VentanasPrueba {
 protected:
  plat::ColRef grupo(const std::string& a, const std::string& b,
                     const std::vector<std::vector<std::string>>& errores) {
    auto lista = plat::Collection::create();
    for (const auto& e : errores) {
      auto x = plat::Collection::create();
      x->Add(Variant(e[0]), std::string("CMP1"));
      x->Add(Variant(e[1]), std::string("CMP2"));
      x->Add(Variant(e[2]), std::string("COD"));
      lista->Add(Variant(x));
    }
    auto g = plat::Collection::create();
    // Added without keys, so the order tells the parts of a group apart: the two heading texts,
    // then the list.
    g->Add(Variant(a));
    g->Add(Variant(b));
    g->Add(Variant(lista));
    return g;
  }
  plat::ColRef mensajes() {
    auto m = plat::Collection::create();
    // Code, Spanish text and Basque text; the first row is stored under "K_101".
    const char* filas[][3] = {{"101", "NIF incorrecto", "IFZ okerra"}, {"7", "Falta la fecha", "Data falta da"}};
    for (const auto& f : filas) {
      auto x = plat::Collection::create();
      x->Add(Variant(f[1]), std::string("DES_CAS"));
      x->Add(Variant(f[2]), std::string("DES_EUS"));
      m->Add(Variant(x), "K_" + std::string(f[0]));
    }
    return m;
  }
  // Shows the window in the language and answers its list; the button
  // closes it.
  Lineas listar(const plat::ColRef& errores, const std::string& idioma, const std::string& foto = "") {
    plat::fs::setProgramFolder(ORVANE_TEST_PROGRAM_DIR);  // its emblem in the pictures
    auto f = plat::forms::Form::make<F_ERRORES>();
    f->strIdioma = idioma;
    f->Inicializar(errores, mensajes());
    f->show();
    Lineas out;
    auto lista = f->controlAs<plat::forms::ListBox>("lstError");
    // Lines and captions are copied while the window is loaded, since the click below unloads it.
    for (std::int32_t i = 0; i < lista->listCount(); ++i) out.push_back(lista->list(i));
    captions = {f->caption(), f->controlAs<plat::forms::Label>("lblTitulo", 0)->caption(),
                f->controlAs<plat::forms::Label>("lblDat", 0)->caption(),
                f->controlAs<plat::forms::CommandButton>("cmd", 0)->caption()};
    if (!foto.empty()) guardar(f->window(), foto);
    // A mouse event on the button's own widget, so the click takes the way a user's would through
    // Qt.
    QTest::mouseClick(f->control("cmd", 0)->widget(), Qt::LeftButton);
    EXPECT_FALSE(f->loaded());
    return out;
  }
  // Two of the four groups show. The first holds an error with a known code, so its place alone
  // keeps it out; the third has no errors, so not even its heading appears.
  plat::ColRef todos() {
    auto c = plat::Collection::create();
    c->Add(Variant(grupo("Resumen", "no listado", {{"X", "Y", "101"}})));
    c->Add(Variant(grupo("Declarante", "12345678Z", {{"NIF", "12345678Z: ", "101"}, {"Alta", "", "7"}})));
    c->Add(Variant(grupo("Sin", "errores", {})));
    c->Add(Variant(grupo("Socio", "B", {{"Fecha", "-", "7"}})));
    return c;
  }
  // Form, title, data label and button, from the last window that listar showed.
  Lineas captions;
};

}  // namespace

TEST_F(Errores, GroupsAfterTheFirstInSpanish) {
  // An empty language and the unknown "X" must give the same Spanish as "C".
  for (const char* idioma : {"C", "", "X"}) {
    SCOPED_TRACE(std::string("'") + idioma + "'");
    // A line is three blanks, CMP1, one blank, CMP2 and the message, with nothing between the last
    // two: "12345678Z: " brings its own blank, while "-" runs straight into "Falta la fecha". An
    // empty CMP2 leaves just the blank after CMP1.
    EXPECT_EQ(listar(todos(), idioma, std::string(idioma) == "C" ? "errores_C" : ""),
              (Lineas{" - Declarante 12345678Z - ", "   NIF 12345678Z: NIF incorrecto", "   Alta Falta la fecha",
                      " - Socio B - ", "   Fecha -Falta la fecha"}));
    EXPECT_EQ(captions, (Lineas{"Listado de errores", "Listado de Errores", "Errores", "&Aceptar"}));
  }
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

TEST_F(Errores, GroupsAfterTheFirstInBasque) {
  EXPECT_EQ(listar(todos(), "E", "errores_E"),
            (Lineas{" - Declarante 12345678Z - ", "   NIF 12345678Z: IFZ okerra", "   Alta Data falta da",
                    " - Socio B - ", "   Fecha -Data falta da"}));
  EXPECT_EQ(captions, (Lineas{"Akatsen zerrenda", "Akatsen zerrenda", "Akatsak", "&Onartu"}));
}

// No close box of its own, but a window manager that draws one all the
// same closes it, as the button does; the emblem and the icon are the
// program folder's.
TEST_F(Errores, TheWindowSystemsCloseClosesItAndItCarriesEmblemAndIcon) {
  plat::fs::setProgramFolder(ORVANE_TEST_PROGRAM_DIR);
  auto f = plat::forms::Form::make<F_ERRORES>();
  f->Inicializar(todos(), mensajes());
  f->show();
  EXPECT_FALSE(f->window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(f->window()->windowIcon().isNull());
  EXPECT_EQ(plat::CStr(f->control("imgEscudo")->get("Picture")),
            plat::fs::join(ORVANE_TEST_PROGRAM_DIR, "_img/escudo.png"));
  f->window()->close();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

TEST_F(Errores, ASingleGroupListsNothing) {
  auto c = plat::Collection::create();
  c->Add(Variant(grupo("Resumen", "", {{"X", "Y", "101"}})));
  EXPECT_EQ(listar(c, "C"), Lineas{});
  // No groups at all is accepted too, and lists nothing.
  EXPECT_EQ(listar(plat::Collection::create(), "C"), Lineas{});
}

TEST_F(Errores, AMissingMessageIsReportedAndTheLineEndsAfterItsFields) {
  auto c = plat::Collection::create();
  // An empty group takes the first place, which is skipped, so that Socio is listed.
  c->Add(Variant(grupo("", "", {})));
  c->Add(Variant(grupo("Socio", "B", {{"Fecha", "x", "999"}, {"NIF", "y", "101"}})));
  // Code 999 has no message. Its line stops after the fields, and the error that follows is still
  // listed with its text.
  EXPECT_EQ(listar(c, "C"), (Lineas{" - Socio B - ", "   Fecha x", "   NIF yNIF incorrecto"}));
  const auto b = boxes().boxes();
  // One box for the one missing message.
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].title, "Mensaje de Error");
}
