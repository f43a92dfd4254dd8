#include "economy/vip_progress_ui.h"
