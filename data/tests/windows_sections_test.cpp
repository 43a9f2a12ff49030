// The section screens of the first three groups in the window checks, each
// opened over a new declaration as the summary opens it, with the main
// window first (box numbers, relation tables and activity code): the causes,
// income-tax and company-tax screens with a summary in second place
// answering the order guard; the activity-heading screen, the two VAT pages,
// the withholdings, other-taxes and exporters screens with the activity-code
// table loaded, which the headings and the heading's boxes read.
#include "section_windows.h"

#if defined(ORVANE_SECTION_WINDOWS)

#include "pantallas/PantallasSecciones1.h"
#include "pantallas/PantallasSecciones2.h"
#include "pantallas/PantallasSecciones3.h"

using namespace datatest;

namespace {

constexpr StartedProgram kConResumen{/*summary*/ true, /*activityCodes*/ false};
constexpr StartedProgram kConEpigrafes{/*summary*/ false, /*activityCodes*/ true};

const Window kSecciones1[] = {
    sectionWindow<F_CAUSA>("F_CAUSA", kConResumen),
    sectionWindow<F_IRPF>("F_IRPF", kConResumen),
    sectionWindow<F_SOC>("F_SOC", kConResumen),
};

const Window kSecciones2[] = {
    sectionWindow<F_EPIGRAFES>("F_EPIGRAFES", kConEpigrafes),
    sectionWindow<F_IVA1>("F_IVA1", kConEpigrafes),
    sectionWindow<F_IVA2>("F_IVA2", kConEpigrafes),
};

const Window kSecciones3[] = {
    sectionWindow<F_RETEN>("F_RETEN", kConEpigrafes),
    sectionWindow<F_OTR_IMP>("F_OTR_IMP", kConEpigrafes),
    sectionWindow<F_EXPORT>("F_EXPORT", kConEpigrafes),
};

INSTANTIATE_TEST_SUITE_P(Secciones1, WindowChecks, ::testing::ValuesIn(kSecciones1), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones1, CaptionsUncovered, ::testing::ValuesIn(kSecciones1), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones2, WindowChecks, ::testing::ValuesIn(kSecciones2), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones2, CaptionsUncovered, ::testing::ValuesIn(kSecciones2), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones3, WindowChecks, ::testing::ValuesIn(kSecciones3), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones3, CaptionsUncovered, ::testing::ValuesIn(kSecciones3), WindowName);

}  // namespace

#endif
