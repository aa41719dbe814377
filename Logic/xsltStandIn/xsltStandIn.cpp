/*
 * Gives the registration call an empty body, so calling it changes nothing.
 */
#include "Logic/xsltStandIn/xsltStandIn.h"

namespace Logic
{
void COrmAttributeXmlHelperXslt::Register() {}
} // namespace Logic
