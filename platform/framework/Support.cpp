/*
 * Defines the control-container start-up switch as a call that does nothing.
 */
#include "platform/framework/Support.h"

void AfxEnableControlContainer() {}
