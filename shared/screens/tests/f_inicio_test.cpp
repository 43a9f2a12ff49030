#include <gtest/gtest.h>

#include <filesystem>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "forms/forms.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/testing.h"
#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"

namespace {

using plat::Variant;

class Inicio : public plat::testing::Test {
 protected:
  void TearDown() override {
    for (auto& f : plat::forms::Forms()) f->unload();
    plat::forms::DoEvents();
    plat::testing::Test::TearDown();
  }
  plat::ObjectRef Nueva() {
    plat::ObjectRef f;
    clsGestorPantallas gestor;
    ObtenerPantallaInicio(gestor, f);
    return f;
  }
  // A text drawn on the splash's face ("Titulo", "Aplicacion"), or the
  // progress line ("lblMensaje").
  static std::string Texto(const plat::ObjectRef& f, const char* texto) {
    auto form = std::dynamic_pointer_cast<plat::forms::Form>(f);
    if (std::string(texto) == "lblMensaje") return plat::CStr(form->control(texto)->get("Caption"));
    return plat::CStr(form->control("picInicio")->get(texto));
  }
};

TEST_F(Inicio, ShowsTheTextsSetBeforeShowingAndTheProgress) {
  plat::ObjectRef f = Nueva();
  ASSERT_TRUE(f);
  EXPECT_EQ(plat::CStr(plat::CallByName(f, "strCaption")), "Harreldun");
  std::vector<Variant> a{Variant(std::string("Vadadovazez Aruziv\r\n\r\nModelo 036\r\n"))};
  plat::CallByName(f, "strAplicacion", plat::CallType::Let, a);
  std::vector<Variant> e{Variant(std::string("2003"))};
  plat::CallByName(f, "strEjercicio", plat::CallType::Let, e);
  plat::CallByName(f, "Show");
  EXPECT_EQ(Texto(f, "Titulo"), "Harreldun");
  EXPECT_EQ(Texto(f, "Aplicacion"), "Vadadovazez Aruziv\r\n\r\nModelo 036\r\n\r\n2003");
  EXPECT_EQ(Texto(f, "lblMensaje"), "Iniciando Aplicación ...");

  std::vector<Variant> m{Variant(std::string("Abriendo base de datos de lectura"))};
  plat::CallByName(f, "strMensaje", plat::CallType::Let, m);
  EXPECT_EQ(Texto(f, "lblMensaje"), "Abriendo base de datos de lectura ...");
  std::vector<Variant> vacio{Variant(std::string())};
  plat::CallByName(f, "strMensaje", plat::CallType::Let, vacio);
  EXPECT_EQ(Texto(f, "lblMensaje"), " ...");

  // Set after showing: the labels stay.
  std::vector<Variant> c{Variant(std::string("Otro"))};
  plat::CallByName(f, "strCaption", plat::CallType::Let, c);
  EXPECT_EQ(Texto(f, "Titulo"), "Harreldun");

  auto form = std::dynamic_pointer_cast<plat::forms::Form>(f);
  QWidget* w = form->window();
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // off the task bar
  EXPECT_FALSE(form->controlBox());
  const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
  EXPECT_NEAR(w->x(), (pantalla.width() - 4395 / 15) / 2, 1);
  EXPECT_NEAR(w->y(), (pantalla.height() - 4905 / 15) / 2, 1);
  EXPECT_EQ(w->width(), 293);
  EXPECT_EQ(w->height(), 327);

  plat::CallByName(f, "Descargar");
  EXPECT_FALSE(form->loaded());
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(Inicio, ShownWithoutTextsAndMessagesBeforeLoadingNeverFail) {
  plat::ObjectRef f = Nueva();
  std::vector<Variant> m{Variant(std::string("Antes"))};
  plat::CallByName(f, "strMensaje", plat::CallType::Let, m);
  plat::CallByName(f, "Descargar");
  plat::CallByName(f, "Show");
  EXPECT_EQ(Texto(f, "Titulo"), "Harreldun");
  EXPECT_EQ(Texto(f, "Aplicacion"), "\r\n");
  EXPECT_EQ(Texto(f, "lblMensaje"), "Iniciando Aplicación ...");
  EXPECT_TRUE(boxes().boxes().empty());
}

}  // namespace

// The drawn splash picture sits behind the texts, loaded from the program
// folder's _img/; the window is read back as the screen shows it, and a
// picture of it is kept for a look.
TEST(InicioImagen, ShowsTheDrawnPictureBehindTheTextsAndRepaintsTheProgressLine) {
  plat::testing::TempDir programa;
  const std::filesystem::path origen =
      std::filesystem::path(ORVANE_TEST_PROGRAM_DIR) / "_img" / "inicio.png";
  ASSERT_TRUE(std::filesystem::exists(origen)) << origen;
  std::filesystem::create_directories(plat::fs::native(programa.path()) / "_img");
  std::filesystem::copy_file(origen, plat::fs::native(programa.path()) / "_img" / "inicio.png");
  plat::fs::setProgramFolder(programa.path());

  plat::ObjectRef f;
  clsGestorPantallas gestor;
  ObtenerPantallaInicio(gestor, f);
  ASSERT_TRUE(f);
  std::vector<plat::Variant> a{plat::Variant(std::string("Vadadovazez Aruziv\r\n\r\nModelo 036\r\n"))};
  plat::CallByName(f, "strAplicacion", plat::CallType::Let, a);
  std::vector<plat::Variant> e{plat::Variant(std::string("2003"))};
  plat::CallByName(f, "strEjercicio", plat::CallType::Let, e);
  plat::CallByName(f, "Show");
  plat::forms::DoEvents();
  auto form = std::dynamic_pointer_cast<plat::forms::Form>(f);
  EXPECT_FALSE(plat::CStr(form->control("picInicio")->get("Picture")).empty());
  auto enPantalla = [&] {
    return QGuiApplication::primaryScreen()->grabWindow(form->window()->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
  };

  // The picture sits 4 and 6 pixels in; the title and the application's
  // lines are drawn over it.
  const QImage antes = enPantalla();
  ASSERT_EQ(antes.size(), QSize(293, 327));
  const QImage imagen = QImage(QString::fromStdString(origen.string())).convertToFormat(QImage::Format_RGB32);
  for (const QRect& texto : {QRect(6, 8, 277, 37), QRect(10, 80, 269, 169)}) {
    SCOPED_TRACE(texto.y());
    EXPECT_TRUE(antes.copy(texto) != imagen.copy(texto.translated(-4, -6)));
  }
  EXPECT_TRUE(antes.copy(QRect(100, 260, 20, 20)) == imagen.copy(QRect(96, 254, 20, 20)));

  // A new progress text repaints its line and nothing else.
  std::vector<plat::Variant> m{plat::Variant(std::string("Cargando el gestor de objetos"))};
  plat::CallByName(f, "strMensaje", plat::CallType::Let, m);
  const QImage despues = enPantalla();
  EXPECT_TRUE(antes.copy(QRect(4, 310, 283, 13)) != despues.copy(QRect(4, 310, 283, 13)));
  EXPECT_TRUE(antes.copy(QRect(0, 0, 293, 310)) == despues.copy(QRect(0, 0, 293, 310)));

  QPixmap shot = form->window()->grab();
  auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(shot.save(QString::fromStdString((dir / "f_inicio.png").string()), "PNG"));
  form->unload();
  plat::forms::DoEvents();
  plat::fs::setProgramFolder("");
}
