#include "economy/sign_in_system_manager.h"
