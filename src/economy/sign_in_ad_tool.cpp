#include "economy/sign_in_ad_tool.h"
