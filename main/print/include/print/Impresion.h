#pragma once
// Puts the print options dialog and the viewer in the window factory under
// their form names.
void RegistrarImpresion();
