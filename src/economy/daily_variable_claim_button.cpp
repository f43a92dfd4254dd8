#include "economy/daily_variable_claim_button.h"
