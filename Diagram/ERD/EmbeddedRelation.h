#pragma once

// The embedding line, its caption and its end symbol, declared with the other families.
#include "Diagram/ERD/RelationFamily.h"
