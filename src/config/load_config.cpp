#include "config/resource_values.h"

void LoadConfig() {}
