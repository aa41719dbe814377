<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <names><xsl:for-each select="//entity"><xsl:sort select="@name"/><name uuid="{@uuid}"><xsl:value-of select="@name"/></name></xsl:for-each></names>
  </xsl:template>
</xsl:stylesheet>
