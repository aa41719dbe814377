#pragma once

// The collection-entity line, its caption and its end symbol, declared with the other families.
#include "Diagram/ERD/RelationFamily.h"
