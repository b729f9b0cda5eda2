#include "UiTestSupport.h"

// One GUI initialisation for the whole test program, before the first test runs.
static auto* const guiEnvironment = ::testing::AddGlobalTestEnvironment (new uitest::GuiEnvironment);
