// The control as Dez's own code sees it: the public class with the model and the windows
// interface it hands out to the tool windows, the studio and the tests.
#pragma once

#include "dez/div_ivuv.h"
#include "model/project.h"
#include "model/project_windows.h"
#include "model/string_table.h"
