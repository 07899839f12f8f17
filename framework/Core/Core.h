// The framework's non-GUI layer: text, values, events and translation.
#pragma once

#include "Callback.h"
#include "Null.h"
#include "String.h"
#include "Text.h"
#include "TextTooLarge.h"
#include "Translate.h"
#include "Value.h"
#include "Vector.h"
#include "WString.h"
