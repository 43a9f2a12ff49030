#pragma once
// Scripted runs: with ORVANE_ORDENES set, the program takes commands from its
// standard input, one a line, and answers each on its standard output with a
// line "@@ " and the answer, once the command has run:
//   FORMAS                         the loaded forms' names in load order
//   MENU <menu> <index>            chooses an item of the main window's menus
//   PULSAR <form> <button> <index> presses a button of the loaded form
// A command that cannot run answers "ERROR" and the reason.
#include <string>

// Starts reading the commands when the environment asks for them.
void AtenderOrdenes();
// Runs one command line and gives its answer.
std::string EjecutarOrden(const std::string& p_strLinea);
