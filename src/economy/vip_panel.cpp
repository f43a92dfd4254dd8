#include "economy/vip_panel.h"
