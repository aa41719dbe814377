<?xml version="1.0" encoding="UTF-8"?>
<!-- Propel importer, pass before the behaviours': the boolean attributes of columns (primaryKey,
     required, autoIncrement) and tables (isCrossRef) as Propel's schema reader takes them, written
     "true" or "false". Propel reads as true one of true, t, y, yes in any case (the value as
     written, no blank around it), or a number as PHP reads one ("1", "+1", "1e3", " 2") that is
     not "0"; anything else is false. A value that is none of those nor false, f, n, no or empty
     (such as "on") is kept in given-NAME, which the report tells as read false. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="database/table/column/@primaryKey | database/table/column/@required
                       | database/table/column/@autoIncrement | database/table/@isCrossRef">
    <xsl:variable name="word" select="translate(., 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
    <xsl:variable name="numeric"><xsl:call-template name="is-numeric"><xsl:with-param name="text" select="normalize-space(.)"/></xsl:call-template></xsl:variable>
    <xsl:variable name="true" select="$word = 'true' or $word = 't' or $word = 'y' or $word = 'yes' or ($numeric = 'true' and . != '0')"/>
    <xsl:attribute name="{name()}"><xsl:value-of select="$true"/></xsl:attribute>
    <xsl:if test="not($true) and not($numeric = 'true' or $word = 'false' or $word = 'f' or $word = 'n' or $word = 'no' or $word = '')">
      <xsl:attribute name="{concat('given-', name())}"><xsl:value-of select="."/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!-- Whether a text without blanks around it is a number as PHP's is_numeric reads one: a sign,
       digits with one point at most (one digit at least), then maybe e or E, a sign and digits. -->
  <xsl:template name="is-numeric">
    <xsl:param name="text"/>
    <xsl:variable name="lower" select="translate($text, 'E', 'e')"/>
    <xsl:variable name="mantissa" select="substring-before(concat($lower, 'e'), 'e')"/>
    <xsl:variable name="exponent" select="substring-after($lower, 'e')"/>
    <xsl:variable name="digits" select="substring($mantissa, 1 + (starts-with($mantissa, '+') or starts-with($mantissa, '-')))"/>
    <xsl:variable name="power" select="substring($exponent, 1 + (starts-with($exponent, '+') or starts-with($exponent, '-')))"/>
    <xsl:value-of select="$digits != '' and translate($digits, '0123456789.', '') = '' and string(number($digits)) != 'NaN'
                          and (not(contains($lower, 'e')) or ($power != '' and translate($power, '0123456789', '') = ''))"/>
  </xsl:template>
</xsl:stylesheet>
