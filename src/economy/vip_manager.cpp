#include "economy/vip_manager.h"
