#include "economy/vip_reward_item_ui.h"
