// The members of the conversion mixin that need the encoding conversions or QtGui.

#include "vkCore/vkString/SmartString/SmartString.h"
#include "vkCore/vkString/Conversion/StringConversionBuffers.h"

#include <QColor>

namespace String
{
CSmartStringConvert::TNarrowHolder CSmartStringConvert::FromQColor(const QColor& color)
{
    if (!color.isValid())
        return TNarrowHolder(CStringBase::GetNullString());
    const QRgb rgba = color.rgba();
    return FromColor((unsigned char)qRed(rgba), (unsigned char)qGreen(rgba), (unsigned char)qBlue(rgba),
                     (unsigned char)qAlpha(rgba));
}

CSmartStringConvert::TNarrowHolder CSmartStringConvert::FromString(const wchar_t* text)
{
    if (!text)
        return TNarrowHolder(CStringBase::GetNullString());
    return TNarrowHolder(CStringConversionBuffers::ConvertStringToStringDataA(text, "UTF-8", "WCHAR_T"));
}

QColor CSmartStringConvert::AsQColor(bool) const
{
    if (OwnText()->IsNullOrEmpty())
        return QColor();
    const unsigned int reference = AsColorRef();
    QColor color(QRgb(reference & 0xFFFFFF));
    if (reference >> 24)
        color.setAlpha(int(reference >> 24));
    return color;
}

CSmartStringConvert::TWideHolder CSmartStringConvert::AsStringW() const
{
    return TWideHolder(CStringConversionBuffers::ConvertStringToStringDataW(OwnText()->GetString(), "WCHAR_T", "UTF-8",
                                                                            OwnText()->GetLength()));
}
} // namespace String
