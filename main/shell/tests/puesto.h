#pragma once
// Workstations for the installation and network tests: another process (this
// test program started again with ORVANE_PUESTO naming the program folder,
// which then runs the commands of its standard input instead of the tests,
// red_test.cpp), and the answers a user gives the installation dialogs.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <deque>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "platform/qt.h"
#include "shell/F_RED.h"
#include "shell/F_RUTA_BD.h"
#include "shell/Pantallas.h"

namespace shell_test {

// A workstation in a process of its own. Each command is a line; the answer
// is what the child writes after "@@ " on a line of its own. Given a system
// user, the child becomes that user (this process being root) before its
// first command, with `p_strCasa` as its home.
class Puesto {
 public:
  explicit Puesto(const std::string& p_strPrograma, const std::string& p_strUsuario = "",
                  const std::string& p_strCasa = "") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVANE_PUESTO"), plat::toQ(p_strPrograma));
    if (!p_strUsuario.empty()) {
      env.insert(QStringLiteral("ORVANE_PUESTO_USUARIO"), plat::toQ(p_strUsuario));
      env.insert(QStringLiteral("HOME"), plat::toQ(p_strCasa));
      env.insert(QStringLiteral("XDG_CONFIG_HOME"), plat::toQ(p_strCasa + "/config"));
      env.insert(QStringLiteral("XDG_STATE_HOME"), plat::toQ(p_strCasa + "/state"));
    }
    proceso_.setProcessEnvironment(env);
    proceso_.setProcessChannelMode(QProcess::SeparateChannels);
    proceso_.setStandardErrorFile(QProcess::nullDevice());
    proceso_.start(QCoreApplication::applicationFilePath(), {});
    proceso_.waitForStarted(10000);
  }
  ~Puesto() {
    if (proceso_.state() == QProcess::NotRunning) return;
    enviar("FIN");
    proceso_.closeWriteChannel();
    if (!proceso_.waitForFinished(20000)) Matar();
  }
  Puesto(const Puesto&) = delete;
  Puesto& operator=(const Puesto&) = delete;

  void enviar(const std::string& p_strOrden) {
    proceso_.write(plat::toQ(p_strOrden + "\n").toUtf8());
    proceso_.waitForBytesWritten(5000);
  }
  // The answer to the oldest command not yet answered; "?" after 60 s.
  std::string respuesta() {
    for (int i = 0; i < 600; ++i) {
      while (proceso_.canReadLine()) {
        const QByteArray l = proceso_.readLine().trimmed();
        if (l.startsWith("@@")) return plat::fromQ(QString::fromUtf8(l.mid(2)).trimmed());
      }
      if (!proceso_.waitForReadyRead(100) && proceso_.state() == QProcess::NotRunning) break;
    }
    return "?";
  }
  std::string orden(const std::string& p_strOrden) {
    enviar(p_strOrden);
    return respuesta();
  }
  // Ends it as a crash would: no clean-up of its own.
  void Matar() {
    proceso_.kill();
    proceso_.waitForFinished(10000);
  }
  bool vivo() const { return proceso_.state() != QProcess::NotRunning; }

 private:
  QProcess proceso_;
};

// Answers the installation dialogs as a user would, one answer per dialog
// shown, through their controls: "LOCAL", "RED" (F_RED), "CANCELAR" or a
// folder to type and accept (F_RUTA_BD). Records what was shown, and for
// each F_RED whether it opened on the local option.
class UsuarioInstalacion : public EjecutorModal {
 public:
  explicit UsuarioInstalacion(std::vector<std::string> p_Respuestas) : respuestas_(p_Respuestas.begin(), p_Respuestas.end()) {}
  void Mostrar(plat::forms::Form& f) override {
    mostrados.push_back(f.name());
    if (respuestas_.empty()) {
      f.unload();
      return;
    }
    const std::string r = respuestas_.front();
    respuestas_.pop_front();
    f.load();
    using namespace plat::forms;
    if (f.name() == "F_RED") {
      localAlAbrir.push_back(f.controlAs<OptionButton>("optRed", 0)->value());
      if (r == "RED") f.controlAs<OptionButton>("optRed", 1)->setValue(true);
      f.controlAs<CommandButton>("Cmd")->click();
    } else if (f.name() == "F_RUTA_BD") {
      if (r == "CANCELAR") {
        f.controlAs<CommandButton>("Cmd", 2)->click();
      } else {
        f.controlAs<TextBox>("Txt", 0)->setText(r);
        f.controlAs<CommandButton>("Cmd", 1)->click();
      }
    }
    // A refused folder keeps the dialog open: the user then cancels.
    if (f.loaded()) f.unload();
  }
  std::vector<std::string> mostrados;
  std::vector<bool> localAlAbrir;

 private:
  std::deque<std::string> respuestas_;
};

}  // namespace shell_test
