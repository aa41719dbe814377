#include "vkQt/vkQtModelView/textHelpers.h"
