/*
 * Runs each output step on a fresh worker object, wired from the context's managers and data, and
 * hands back the worker's own result.
 */
#include "output/SalidaModelo036.h"

#include "output/clsFicheroPDF.h"
#include "output/clsImprimir.h"

bool SalidaModelo036::booObtenerValoresImpresion(ContextoSalida& c) {
  // The print processor and progress manager stay at their null defaults here; the worker gets
  // objects, parameters and messages.
  clsImprimir i;
  i.clsGestorObjetos = c.clsGestorObjetos;
  i.clsGestorParametros = c.clsGestorParametros;
  i.clsGestorMensajes = c.clsGestorMensajes;
  i.colDatos = c.colDatos;
  i.informe = c.informe;
  return i.booObtenerValoresImpresion();
}

bool SalidaModelo036::booObtenerFicheroPDF(ContextoSalida& c) {
  clsFicheroPDF f;
  f.clsGestorObjetos = c.clsGestorObjetos;
  f.clsProcesadorPDF_036 = c.clsProcesadorPDF_036;
  f.clsGestorProgreso = c.clsGestorProgreso;
  f.clsPDF = c.clsPDF;
  f.colDatos = c.colDatos;
  f.informe = c.informe;
  // The context's state folder is where the worker leaves its KROPDF.TXT copy.
  f.strCarpetaCopia = c.strCarpetaEstado;
  return f.booObtenerFicheroPDF();
}

bool SalidaModelo036::booImprimirDeclaracion036(ContextoSalida& c) {
  clsImprimir i;
  i.clsGestorObjetos = c.clsGestorObjetos;
  i.clsGestorParametros = c.clsGestorParametros;
  i.clsGestorMensajes = c.clsGestorMensajes;
  i.clsProcesadorImpresion = c.clsProcesadorImpresion;
  i.clsGestorProgreso = c.clsGestorProgreso;
  i.colDatos = c.colDatos;
  i.informe = c.informe;
  return i.booImprimirDeclaracion036();
}
