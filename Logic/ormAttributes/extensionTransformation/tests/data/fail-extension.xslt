<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:x="http://xslt.velkor.dev/extensions/extensions-support" extension-element-prefixes="x">
  <xsl:template match="/">
    <out><xsl:for-each select="//entity[@name='Book']"><x:ConvertFromExtensionToOrmAttributes ><behavior name="b"/></x:ConvertFromExtensionToOrmAttributes></xsl:for-each></out>
  </xsl:template>
</xsl:stylesheet>
