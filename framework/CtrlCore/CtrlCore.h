// The framework's windowing layer: controls, top-level windows, the clipboard
// and the application frame.
#pragma once

#include <Core/Core.h>

#include "AppFrame.h"
#include "Clipboard.h"
#include "Ctrl.h"
#include "Geometry.h"
#include "TopWindow.h"
