#pragma once
// Old name of the pointer event header, kept until every include uses UiPointerEvent.h.
#include "platform/ui/UiPointerEvent.h"
