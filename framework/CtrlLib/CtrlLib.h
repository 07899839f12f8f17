// The framework's standard controls.
#pragma once

#include <CtrlCore/CtrlCore.h>

#include "Button.h"
#include "DropList.h"
#include "EditIntSpin.h"
#include "Label.h"
#include "LineEdit.h"
#include "Prompt.h"
