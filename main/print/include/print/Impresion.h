#pragma once
// Puts the print request under its class name, and the print options dialog
// and the viewer in the window factory under their form names.
void RegistrarImpresion();
