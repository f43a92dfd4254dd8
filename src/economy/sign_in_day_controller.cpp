#include "economy/sign_in_day_controller.h"

#include "economy/shop_effect_port.h"
#include "economy/sign_in_day_model.h"
