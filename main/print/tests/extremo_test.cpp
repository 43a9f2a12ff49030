// The request end to end with the built print module: a declaration printed
// to PDF, and a printer that is not installed.
#include <cstdlib>
#include <filesystem>

#include "entities/clsDeclaracion.h"
#include "impresion_fixture.h"
#include "objects/clsgestorObjetos.h"
#include "shell/VarGlobal.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "print/F_IMPRESORA.h"
#include "print/clsGeneradorImpresion.h"
#include "records/procesador.h"

namespace imp_test {
namespace {

// Puts the built print module in place of the substitute that the base fixture installs, and sends
// the boxes of that child process to a log file.
class Extremo : public Impresion {
 protected:
  void SetUp() override {
    Impresion::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // copy would go on over a half-built folder.
    if (HasFatalFailure()) return;
    std::filesystem::copy_file(plat::fs::native(std::string(ORVANE_TEST_PROGRAM_DIR) + "/ZIVEDI/quelvar"),
                               plat::fs::native(zivedi + "/quelvar"), std::filesystem::copy_options::overwrite_existing);
    registro = dir.file("cajas del hijo.txt");
    ::setenv("ORVANE_BOX_LOG", plat::toUtf8(registro).c_str(), 1);
    // Fills place, date and capacity. Copies and printer keep what the dialog loads: one copy of
    // each kind and the current printer.
    ejecutor->rellenar = [](F_IMPRESORA& d) {
      d.control("txt", 0)->let("Text", plat::Variant(std::string("ARREKA")));
      d.control("txt", 3)->let("Text", plat::Variant(std::string("05/03/2003")));
      d.control("txt", 4)->let("Text", plat::Variant(std::string("TITULAR")));
    };
  }
  void TearDown() override {
    ::unsetenv("ORVANE_BOX_LOG");
    Impresion::TearDown();
  }
  // The request's folders left in the temporary folder (the print module's
  // toolkit leaves its own runtime folder there).
  long Peticiones() const {
    long n = 0;
    // rfind with position 0 tests for a prefix; KRO is the one the generator gives its request
    // folder.
    for (const auto& e : Entradas(temporal)) n += e.rfind("KRO", 0) == 0;
    return n;
  }
  std::string registro;
};

// The printer is made known to this process alone, so the dialog accepts it and the failure has to
// come back from the print module as a GRV record. The runner reads the errors file while the
// viewer is up, which is why its text can be checked after the folder is gone.
TEST_F(Extremo, UnaImpresoraQueNoExisteDaElErrorGraveYSeMuestra) {
  plat::pageRecorder().setPrinters({"Desaparecida"}, "Desaparecida");
  auto datos = Declaracion("12345678Z", "D1");
  EXPECT_FALSE(clsGeneradorImpresion(nullptr, ejecutor).booImprimirDeclaracion("C", datos));
  ASSERT_EQ(ejecutor->visor.size(), 1u) << ::testing::PrintToString(Cajas());
  EXPECT_NE(ejecutor->visor[0].find("GRV"), std::string::npos) << ejecutor->visor[0];
  EXPECT_EQ(Peticiones(), 0);
}

TEST_F(Extremo, UnaDeclaracionSeImprimeEnPdf) {
  const std::string pdf = dir.file("salida con blancos.pdf");
  // The printer's name carries the output path. The file that appears has a number before its
  // extension: salida con blancos-1.pdf.
  plat::pageRecorder().setPrinters({"PDF:" + pdf}, "PDF:" + pdf);
  auto datos = Declaracion("12345678Z", "D1");
  // What the new declaration dialog gives every declaration.
  std::string fecha, hora;
  clsDeclaracion::FechaHoraNueva(fecha, hora);
  Asignar(datos, "DECLARACION", "MODELO", "036");
  Asignar(datos, "DECLARACION", "FECHA", fecha);
  Asignar(datos, "DECLARACION", "HORA", hora);
  ASSERT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", "EJERCICIO", plat::Variant(std::int32_t{2003}),
                                            datos->Item("DECLARACION").as<plat::Collection>()));
  const bool ok = clsGeneradorImpresion(nullptr, ejecutor).booImprimirDeclaracion("C", datos);
  // Read before the assertion, so that a failure prints the child's own boxes beside this
  // process's.
  const std::string log = plat::fs::readFile(registro).value_or("");
  ASSERT_TRUE(ok) << ::testing::PrintToString(Cajas()) << "\n" << (ejecutor->visor.empty() ? "" : ejecutor->visor[0])
                  << "\n" << log;
  const std::string primero = dir.file("salida con blancos-1.pdf");
  ASSERT_TRUE(plat::fs::isFile(primero));
  // The quotes keep the blanks in the path from splitting it into several shell arguments.
  const std::string q = "'" + plat::toUtf8(primero) + "'";
  EXPECT_NE(plat::testing::runCommand("pdfinfo " + q).find("Pages:"), std::string::npos);
  EXPECT_NE(plat::testing::runCommand("pdftotext " + q + " -").find("12345678Z"), std::string::npos);
  EXPECT_TRUE(ejecutor->visor.empty());
  EXPECT_EQ(Peticiones(), 0);
  // The answer as the print module published it: its copy in the state
  // folder outlives the request's own files, which are gone.
  const auto respuesta = plat::fs::readFile(plat::fs::join(plat::fs::stateFolder(), "ZIVEDI/KROERR.TXT"));
  ASSERT_TRUE(respuesta);
  // Guards the subtraction below, which would wrap round on a shorter answer.
  ASSERT_GE(respuesta->size(), 2u);
  EXPECT_EQ(respuesta->substr(respuesta->size() - 2), "\r\n");
  clsProcesadorFicheros formato;
  ASSERT_TRUE(formato.booFormatos_Cargar(zivedi + "/_PRN/F_LOG.TXT"));
  std::vector<std::string> codigos;
  // Walks the records by their CR LF, resuming two characters past each one. The check above that
  // the answer ends in CR LF means no tail is skipped.
  for (std::size_t i = 0, j; (j = respuesta->find("\r\n", i)) != std::string::npos; i = j + 2) {
    const std::string linea = respuesta->substr(i, j - i);
    if (plat::Trim(linea).empty()) continue;
    codigos.push_back(plat::Trim(formato.strFTO_ExtraerCampo(linea, "CODIGO", "", 0, "")));
    EXPECT_NE(plat::Trim(formato.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "")), "GRV") << linea;
  }
  ASSERT_FALSE(codigos.empty()) << *respuesta;
  // The 098 record is what LeerRespuesta takes as proof of printing, and here it must also close
  // the answer.
  EXPECT_EQ(codigos.back(), "098") << *respuesta;
}

}  // namespace
}  // namespace imp_test
