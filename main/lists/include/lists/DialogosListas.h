#pragma once
// Registers the NIF request dialog, the observations dialog and the outside
// activities list under their form names (plat::CreateObject); again
// replaces the earlier registration.
void RegistrarDialogosListas();
