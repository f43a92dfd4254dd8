#include "economy/sign_in_day_view.h"
