// The summary screen: which sections apply, the order of saving, the section
// screens and lists it opens, the reload after a cancel, the annex marks and
// the keys.
#include <QApplication>
#include <QPixmap>
#include <filesystem>

#include "forms/forms.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/text.h"
#include "resumen_fixture.h"
#include "shell/VarGlobal.h"

namespace res_test {
namespace {

using plat::Variant;

// Ends in the byte 0xA0 rather than an ordinary space; the expected texts append the section's
// name directly to it.
const std::string kPan19 = "Antes debe grabar la sección:\xA0";

// One question to the saving guard: the marks already set, the section asking, and the expected
// answer with its message. A refusal can carry an empty message, as when the causes section asks
// about itself.
struct Guardia {
  const char* nombre;
  const char* grabados;  // the indexes already 'S', "-" separated
  std::int16_t indice;
  bool causa;
  bool irpfHabilitado;
  bool respuesta;
  const char* mensaje;
};

// The saving order is 0, 1, 13, 2. With "0-1-13" only income tax, index 2, is pending: section 3,
// which has no row of its own, waits for it while button 2 is enabled and opens once that button
// is disabled, whereas printing, 15, opens even with it enabled. With "0" the first pending
// section is 1, so 0 may be reopened because it comes earlier.
const Guardia kGuardias[] = {
    {"todo pendiente, las causas abren", "", 0, false, true, true, ""},
    {"todo pendiente, la actividad espera", "", 1, false, true, false, "Causas de la declaración"},
    {"todo pendiente, sin fila espera", "", 15, false, true, false, "Causas de la declaración"},
    {"la causa se pregunta a si misma", "", 0, true, true, false, ""},
    {"anterior a la pendiente reabre", "0", 0, false, true, true, ""},
    {"misma orden no es anterior", "0-1-13", 13, true, true, true, ""},
    {"solo IRPF pendiente, IVA espera", "0-1-13", 3, false, true, false,
     "Impuesto sobre la Renta de las Personas Físicas"},
    {"solo IRPF pendiente, IVA abre sin IRPF", "0-1-13", 3, false, false, true, ""},
    {"solo IRPF pendiente, imprimir abre", "0-1-13", 15, false, true, true, ""},
    {"nada pendiente", "0-1-13-2", 9, false, true, true, ""},
    {"nada pendiente, la causa abre solo lectura", "0-1-13-2", 0, true, true, true, ""},
};

class Guardias : public Resumen, public ::testing::WithParamInterface<Guardia> {};

TEST_P(Guardias, RespondenPorElOrdenDeGrabacion) {
  const Guardia& g = GetParam();
  auto datos = Guardada();
  auto f = Abrir(datos);
  // Must follow Abrir, because opening the summary writes its own marks and would undo these.
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'N'");
  std::string s = g.grabados;
  // Walks "0-1-13" as "0", "1" and "13": the separators are found at 1 and 3, and the last search
  // returns npos, which takes the rest of the text and ends the loop. An empty list skips the
  // loop, as it would otherwise produce an UPDATE with no index.
  for (std::size_t i = 0; !s.empty() && i != std::string::npos;) {
    std::size_t j = s.find('-', i);
    Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S' WHERE [INDEX] = " + s.substr(i, j == std::string::npos ? j : j - i));
    i = j == std::string::npos ? j : j + 1;
  }
  // Set by hand after opening, since the guard's answer about a pending income tax section depends
  // on this button's state and not only on the table.
  f->control("cmd", 2)->setEnabled(g.irpfHabilitado);
  // As the section screens ask: by member name, the message by reference.
  std::vector<Variant> a{Variant(g.indice), Variant(std::string()), Variant(g.causa)};
  EXPECT_EQ(plat::CBool(plat::CallByName(f, "booDatosGrabados", plat::CallType::Method, a)), g.respuesta);
  EXPECT_EQ(plat::CStr(a[1]), g.mensaje);
}

INSTANTIATE_TEST_SUITE_P(Resumen, Guardias, ::testing::ValuesIn(kGuardias), [](const auto& i) {
  // GoogleTest accepts only letters, digits and underscores in these names, so "nada pendiente"
  // becomes "nada_pendiente". The cast is needed because isalnum is undefined for negative char
  // values, which accented bytes can give.
  std::string n = i.param.nombre;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

TEST_F(Resumen, UnaSeccionQueEsperaMuestraLaQueFaltaYNoAbre) {
  auto f = Abrir(Guardada());
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'N'");
  boxes().clear();
  // With every mark at 'N' the first section in the saving order, the causes, is the one named,
  // and the observations screen must not reach the runner.
  f->Presentador().BotonPulsado(14);
  EXPECT_EQ(Cajas(), std::vector<std::string>{f->caption() + "|" + kPan19 + "Causas de la declaración"});
  EXPECT_TRUE(ejecutor->mostradas.empty());
}

TEST_F(Resumen, EnEuskeraElMensajeEntero) {
  auto f = Abrir(Guardada(), "E");
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'N'");
  boxes().clear();
  f->Presentador().BotonPulsado(14);
  // The literal is split because a hexadecimal escape takes in every hex digit that follows:
  // joined up, the "A" of the next word would become part of the escape.
  EXPECT_EQ(Cajas(), std::vector<std::string>{f->caption() + "|Lehenago atal hau grabatu behar duzu:\xA0"
                                                             "Aitorpena aurkezteko arrazoiak"});
  // The section screens' own question gets the same answer in either language.
  std::vector<Variant> a{Variant(std::int16_t{1}), Variant(std::string()), Variant(false)};
  EXPECT_FALSE(plat::CBool(plat::CallByName(f, "booDatosGrabados", plat::CallType::Method, a)));
  EXPECT_EQ(plat::CStr(a[1]), "Aitorpena aurkezteko arrazoiak");
}

TEST_F(Resumen, AlAbrirNoHeredaLasMarcasQueDejoOtroResumen) {
  auto datos = Guardada();
  auto primero = Abrir(datos);
  // The marks the first summary sets for itself are the reference for the second one, so the test
  // does not depend on which sections the stored data marks on loading.
  const std::string propias = Grabados();
  primero->unload();
  ASSERT_EQ(Grabados(), "0|N 1|N 13|N 2|N ");
  // A summary that never closed (its program killed) left every section saved.
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  auto f = Abrir(datos);
  EXPECT_EQ(Grabados(), propias);
  // Rules out the case where both openings agree only because the causes were left as saved.
  EXPECT_NE(Grabados().find("0|N"), std::string::npos) << Grabados();
}

TEST_F(Resumen, SinGuardiaSinFilaYLaSalidaSiempreSale) {
  auto f = Abrir(Guardada());
  // With no rows nothing can be pending, so section 7 is let through.
  Sql("DELETE FROM DATOS_GRABADOS");
  std::vector<Variant> a{Variant(std::int16_t{7}), Variant(std::string()), Variant(false)};
  EXPECT_TRUE(plat::CBool(plat::CallByName(f, "booDatosGrabados", plat::CallType::Method, a)));
}

// Declaration values stored before opening, and the state expected of some buttons by index;
// indexes a row does not list are not checked by it.
struct Habilitacion {
  const char* nombre;
  std::vector<std::pair<std::string, std::string>> valores;
  std::vector<std::pair<int, bool>> esperado;
};

// "_" is an unanswered value and does not count the same everywhere: it leaves 9 and 11 disabled,
// but an unanswered MARCA_DOM_SOC enables 12 even when MOD_DOM_FISCAL is "N". Only "N" in both
// keeps 12 disabled.
const Habilitacion kHabilitaciones[] = {
    // The cause and address marks of a new declaration are "N".
    {"nueva", {}, {{9, false}, {11, false}, {12, false}, {7, false}, {8, false}}},
    {"exportador e intracomunitarias", {{"MOD_SOL_ALT_BAJ", "S"}, {"MOD_DET_OPER_INTRA", "S"}}, {{9, true}, {11, true}}},
    {"sin contestar no habilita", {{"MOD_SOL_ALT_BAJ", "_"}, {"MOD_DET_OPER_INTRA", "_"}}, {{9, false}, {11, false}}},
    {"domicilio ambos N", {{"MOD_DOM_FISCAL", "N"}, {"MARCA_DOM_SOC", "N"}}, {{12, false}}},
    {"domicilio fiscal S", {{"MOD_DOM_FISCAL", "S"}, {"MARCA_DOM_SOC", "N"}}, {{12, true}}},
    {"domicilio social sin contestar", {{"MOD_DOM_FISCAL", "N"}, {"MARCA_DOM_SOC", "_"}}, {{12, true}}},
};

class Habilitaciones : public Resumen, public ::testing::WithParamInterface<Habilitacion> {};

TEST_P(Habilitaciones, BotonYEtiquetaSiguenLaDeclaracion) {
  auto f = Abrir(Guardada(GetParam().valores));
  for (const auto& [i, on] : GetParam().esperado) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f->control("cmd", i)->enabled(), on);
    EXPECT_EQ(f->control("lbl", i)->enabled(), on);
  }
  // These stay enabled whatever the row's values are. The exit button, 16, is checked without a
  // label.
  for (int i : {0, 1, 13, 14, 15, 16}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(f->control("cmd", i)->enabled());
    if (i != 16) { EXPECT_TRUE(f->control("lbl", i)->enabled()); }
  }
  EXPECT_TRUE(f->control("cmdDeclarante", 0)->enabled());
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

INSTANTIATE_TEST_SUITE_P(Resumen, Habilitaciones, ::testing::ValuesIn(kHabilitaciones), [](const auto& i) {
  std::string n = i.param.nombre;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

// A stored activity code is enough for loading to mark section 1 as saved, while the causes stay
// pending until their screen hands back DatosGrabados. Closing the summary then returns every mark
// to 'N'.
TEST_F(Resumen, CargaMarcaLaActividadYAlCerrarTodoVuelveAN) {
  auto datos = Guardada({{"EPI_COD", "165600"}});
  auto f = Abrir(datos);
  EXPECT_NE(Grabados().find("1|S"), std::string::npos) << Grabados();
  EXPECT_NE(Grabados().find("0|N"), std::string::npos) << Grabados();
  // A causes screen saved marks its section.
  ejecutor->pasos["F_CAUSA"] = [](Sustituta& s) { s.DatosGrabados = Variant(s.Datos); };
  // The causes come first in the saving order, so they open with their own mark still pending.
  f->Presentador().BotonPulsado(0);
  EXPECT_NE(Grabados().find("0|S"), std::string::npos) << Grabados();
  f->unload();
  EXPECT_EQ(Grabados(), "0|N 1|N 13|N 2|N ");
}

TEST_F(Resumen, UnaSeccionGuardadaComparteLasInstanciasYUnCancelRecargaDeLaBase) {
  auto datos = Guardada();
  auto f = Abrir(datos);
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  // The step edits the very object held in datos and leaves DatosGrabados unset, which the summary
  // takes as a cancel.
  ejecutor->pasos["F_OBS"] = [](Sustituta& s) {
    EXPECT_EQ(s.strIdioma, "C");
    goGestorObjetos->AsignarValor("DECLARACION", "OBSERVACIONES", Variant(std::string("EDITADO")),
                                  s.Datos->Item("DECLARACION").as<plat::Collection>());
  };
  f->Presentador().BotonPulsado(14);
  ASSERT_EQ(ejecutor->mostradas, std::vector<std::string>{"F_OBS"});
  // Cancelled: the stored declaration, a new collection.
  EXPECT_NE(f->Presentador().Datos, datos);
  // The reload brings back the stored, empty observations in a new collection; the old one keeps
  // the edit, which shows that the screen had been given the shared instance and not a copy.
  EXPECT_EQ(Valor(f->Presentador().Datos, "DECLARACION", "OBSERVACIONES"), "");
  EXPECT_EQ(Valor(datos, "DECLARACION", "OBSERVACIONES"), "EDITADO");
}

TEST_F(Resumen, UnaRecargaFallidaConservaLosDatos) {
  auto datos = Guardada();
  auto f = Abrir(datos);
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  // The declaration's second part is gone: it cannot load whole.
  Sql("DELETE FROM DATOS_DEC_BIS");
  ejecutor->pasos["F_OBS"] = [](Sustituta& s) {
    goGestorObjetos->AsignarValor("DECLARACION", "OBSERVACIONES", Variant(std::string("EDITADO")),
                                  s.Datos->Item("DECLARACION").as<plat::Collection>());
  };
  // The cancel asks for a reload that cannot succeed. The summary must then keep the collection it
  // had, unsaved edit included, rather than end up with half a declaration.
  f->Presentador().BotonPulsado(14);
  EXPECT_EQ(f->Presentador().Datos, datos);
  EXPECT_EQ(Valor(f->Presentador().Datos, "DECLARACION", "OBSERVACIONES"), "EDITADO");
}

TEST_F(Resumen, LasListasRecibenLosDatosYLaCabecera) {
  auto datos = Guardada();
  auto f = Abrir(datos);
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  // Calling the presenter directly reaches the list even though button 7 is disabled for a new
  // declaration.
  f->Presentador().BotonPulsado(7);
  auto lista = hechas["F_SOCIOS_LISTA"];
  ASSERT_TRUE(lista);
  // The list gets a collection of its own with three entries: the declarant and the declaration,
  // which are the summary's own instances, and an added SOCIO. An edit to either of the first two
  // is therefore seen by the summary.
  EXPECT_EQ(lista->Datos->Count(), 3);
  EXPECT_EQ(lista->Datos->Item("DECLARANTE").as<plat::Collection>(), datos->Item("DECLARANTE").as<plat::Collection>());
  EXPECT_EQ(lista->Datos->Item("DECLARACION").as<plat::Collection>(), datos->Item("DECLARACION").as<plat::Collection>());
  EXPECT_TRUE(lista->Datos->Exists("SOCIO"));
  // Made of the declarant's name and the declaration's name, both as Guardada stores them.
  EXPECT_EQ(lista->strTitCabecera, "GARCIA LOPEZ, ANA - D1");
  f->Presentador().BotonPulsado(10);
  auto fuera = hechas["F_ACT_FUERA_LISTA"];
  ASSERT_TRUE(fuera);
  EXPECT_TRUE(fuera->Datos->Exists("ACTIVIDAD"));
  EXPECT_TRUE(fuera->Datos->Exists("ENTIDAD"));
}

TEST_F(Resumen, ElDeclaranteGuardadoSustituyeAlDeLosDatos) {
  auto datos = Guardada();
  auto f = Abrir(datos);
  // The declarant screen receives a collection with the declarant alone. The step returns a newly
  // created one, so the checks below can only pass if the summary puts it in place of the old.
  ejecutor->pasos["F_DECLARANTE"] = [](Sustituta& s) {
    EXPECT_EQ(s.Datos->Count(), 1);
    auto nuevo = plat::Collection::create();
    goGestorObjetos->booCrearObjeto("DECLARANTE", nuevo);
    goGestorObjetos->AsignarValor("DECLARANTE", "NOM", Variant(std::string("OTRO NOMBRE")), nuevo);
    auto guardados = plat::Collection::create();
    guardados->Add(Variant(nuevo), std::string("DECLARANTE"));
    s.DatosGrabados = Variant(guardados);
  };
  // No marks are set first: the declarant screen opens while the causes are still pending.
  f->Presentador().DeclarantePulsado();
  // Read through the test's own handle, so the replacement happened inside the shared collection;
  // the heading is refreshed as well.
  EXPECT_EQ(Valor(datos, "DECLARANTE", "NOM"), "OTRO NOMBRE");
  EXPECT_EQ(plat::CStr(f->control("lblDat", 0)->get("Caption")), "OTRO NOMBRE - D1");
}

struct Anexo {
  const char* nombre;
  std::vector<std::pair<std::string, std::string>> valores;
  bool socio;
  std::vector<std::string> marcados;
};

// Annexes not listed must end up empty, not merely unmarked by the row. The first row starts with
// "X" in two annexes that have no data behind them and expects both to be cleared.
const Anexo kAnexos[] = {
    {"marca vieja sin datos", {{"ANEXO_1", "X"}, {"ANEXO_6", "X"}}, false, {}},
    {"socio guardado", {}, true, {"ANEXO_1"}},
    {"observaciones", {{"OBSERVACIONES", "Nota"}}, false, {"ANEXO_6"}},
    {"un pais contestado", {{"G_PAIS_03", "S"}}, false, {"ANEXO_5"}},
};

class Anexos : public Resumen, public ::testing::WithParamInterface<Anexo> {};

TEST_P(Anexos, MarcanLosQueTienenDatos) {
  auto datos = Guardada();
  // Assigned after storing, so these values exist only in memory and the marks have to be worked
  // out from there. The partner below is the opposite case, present only in the database.
  for (const auto& [p, v] : GetParam().valores) Asignar(datos, "DECLARACION", p.c_str(), v);
  if (GetParam().socio) {
    Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'SOCIO')");
    // NIF_DEC and NOMBRE_DEC must match the declaration made by Guardada, "12345678Z" and "D1",
    // for the partner to belong to it.
    Sql("INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC, CUOTA_PAR) VALUES ('11111111H', '12345678Z', 'D1', 100)");
  }
  auto f = Abrir(datos);
  plat::ColRef socios = plat::Collection::create(), participes = plat::Collection::create();
  // Both collections go in empty and come back filled: the partner inserted above gives a count of
  // 1 in socios.
  f->Presentador().MarcarAnexos(socios, participes);
  for (const char* a : {"ANEXO_1", "ANEXO_2", "ANEXO_3", "ANEXO_4", "ANEXO_5", "ANEXO_6"}) {
    SCOPED_TRACE(a);
    const bool marcado = std::find(GetParam().marcados.begin(), GetParam().marcados.end(), a) != GetParam().marcados.end();
    EXPECT_EQ(Valor(datos, "DECLARACION", a), marcado ? "X" : "");
  }
  EXPECT_EQ(socios->Count(), GetParam().socio ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Resumen, Anexos, ::testing::ValuesIn(kAnexos), [](const auto& i) {
  std::string n = i.param.nombre;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

TEST_F(Resumen, UnaComprobacionFinalAceptadaPasaLaDeclaracionALaPeticion) {
  // Nothing applies to a declaration without causes: the check lets it through.
  auto datos = Guardada();
  auto f = Abrir(datos);
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  Asignar(datos, "DECLARACION", "ANEXO_2", "X");
  // The marks were all set to 'S' so that the saving guard lets the request reach the final check.
  f->Presentador().BotonPulsado(15);
  // The options dialog, left without Aceptar: nothing is printed.
  EXPECT_EQ(ejecutor->mostradas, std::vector<std::string>{"F_IMPRESORA"});
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  // The annexes were marked again first: the stale mark is gone.
  EXPECT_EQ(Valor(datos, "DECLARACION", "ANEXO_2"), "");
}

TEST_F(Resumen, IntroPasaAlSiguienteControl) {
  auto f = Abrir(Guardada());
  f->control("cmd", 0)->setFocus();
  std::int16_t k = 13;
  f->Presentador().Tecla(k);
  // 13 is the Enter key; the handler sets it to zero through the reference to show that the key
  // has been used up.
  EXPECT_EQ(k, 0);
}

TEST_F(Resumen, SeDibujaEnLosDosIdiomas) {
  auto datos = Guardada({{"EPI_COD", "165600"}});
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    auto f = Abrir(datos, idioma);
    f->window()->resize(1100, 560);
    // Lets the resize and the layout take effect before the window is captured.
    QApplication::processEvents();
    // This local name hides the fixture's temporary folder on purpose of place: the images go
    // beside the generated program folder and outlive the test.
    auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(f->window()->grab().save(
        QString::fromStdString((dir / (std::string("F_RES_036-") + idioma + ".png")).string()), "PNG"));
    // Closed before the next language opens, so that two summaries do not share the table of
    // marks.
    f->unload();
  }
}

}  // namespace
}  // namespace res_test

namespace res_test {
namespace {

// The answer given to the membership question, the PF_MIEMBRO value it must leave in the database,
// and the screens then shown through the runner.
struct Pregunta {
  const char* nombre;
  std::int32_t indice;
  plat::BoxAnswer respuesta;
  const char* guardado;
  std::vector<std::string> abiertas;
};

// A natural person in the territory whose activity is outside it is asked
// whether only a member of an entity exercises it.
const Pregunta kPreguntas[] = {
    {"retenciones si", 5, plat::BoxAnswer::Yes, "S", {}},
    {"retenciones no", 5, plat::BoxAnswer::No, "N", {"F_RETEN"}},
    {"fuera del QRN si abre igual", 10, plat::BoxAnswer::Yes, "S", {}},
};

class Preguntas : public Resumen, public ::testing::WithParamInterface<Pregunta> {};

TEST_P(Preguntas, LaRespuestaSeGuardaEnseguida) {
  const Pregunta& p = GetParam();
  auto datos = Guardada({{"MARCA_QRN", "N"}, {"PF_MIEMBRO", "_"}});
  auto f = Abrir(datos);
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  boxes().clear();
  // Queued before the button is pressed, because the question is asked and answered inside that
  // call.
  boxes().answer(p.respuesta);
  f->Presentador().BotonPulsado(p.indice);
  ASSERT_FALSE(Cajas().empty());
  // Only the first box is compared, so a notice that follows the answer does not matter here.
  EXPECT_EQ(Cajas()[0], f->caption() + "|" + goGestorMensajes->strMensaje("PAN", 28, "C"));
  // Read from the database and not from datos, which proves that the answer was saved at once.
  EXPECT_EQ(Filas("SELECT PF_MIEMBRO FROM DATOS_DEC"), std::vector<std::string>{p.guardado});
  // The lists are created without passing through the runner, so the row for button 10 expects no
  // name here and finds its list in hechas instead.
  EXPECT_EQ(ejecutor->mostradas, p.abiertas);
  // The outside activities' list opens whatever the answer.
  if (p.indice == 10) { EXPECT_TRUE(hechas.count("F_ACT_FUERA_LISTA")); }
}

INSTANTIATE_TEST_SUITE_P(Resumen, Preguntas, ::testing::ValuesIn(kPreguntas), [](const auto& i) {
  std::string n = i.param.nombre;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

}  // namespace
}  // namespace res_test

namespace res_test {
namespace {

class Rechazo : public Resumen, public ::testing::WithParamInterface<const char*> {};

TEST_P(Rechazo, UnaComprobacionFinalRechazadaMuestraSoloSuPrimerMensaje) {
  // A joint ownership whose NIF is being requested needs its participants' annex.
  auto datos = Guardada({}, "SOLI0001");
  // Assigned after storing, so the final check has to work from the data in memory.
  Asignar(datos, "DECLARANTE", "SOL_NIF_TIPO", "E");
  auto f = Abrir(datos, GetParam());
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  boxes().clear();
  f->Presentador().BotonPulsado(15);
  // Comparing the whole list also requires that there be exactly one box, however many errors the
  // validation finds.
  EXPECT_EQ(Cajas(), std::vector<std::string>{f->caption() + "|" + goGestorMensajes->strMensaje("VAL", 8, GetParam())});
  EXPECT_TRUE(ejecutor->mostradas.empty());
}

// With no name generator the cases are numbered: 0 runs in "C" and 1 in "E".
INSTANTIATE_TEST_SUITE_P(Resumen, Rechazo, ::testing::Values("C", "E"));

}  // namespace
}  // namespace res_test

namespace res_test {
namespace {

TEST_F(Resumen, SalirVuelveALaListaAunqueTodoEspereYBorraLasMarcas) {
  auto f = Abrir(Guardada({{"EPI_COD", "165600"}}));
  // Leaves the first section in the saving order pending, the state in which other buttons are
  // refused.
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'N' WHERE [INDEX] = 0");
  boxes().clear();
  f->Presentador().BotonPulsado(16);
  EXPECT_FALSE(f->loaded());
  // Other boxes are allowed on the way out, but none may be the guard's request to save a section
  // first.
  for (const auto& c : Cajas()) EXPECT_EQ(c.find(kPan19), std::string::npos) << c;
  EXPECT_EQ(Grabados(), "0|N 1|N 13|N 2|N ");
}

}  // namespace
}  // namespace res_test
