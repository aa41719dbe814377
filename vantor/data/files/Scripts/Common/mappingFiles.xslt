<?xml version="1.0" encoding="UTF-8"?>
<!-- What the importers of XML and YAML mapping files share: the namespace of a full class name, and
     a class name resolved as Doctrine's drivers resolve it, a bare name in the namespace of the
     mapped class. Included by each framework's stylesheet of mapping files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- The name before its last backslash; half by half, so that the depth grows with the log of
       the length. -->
  <xsl:template name="namespace-of">
    <xsl:param name="name"/>
    <xsl:variable name="half" select="floor(string-length($name) div 2)"/>
    <xsl:variable name="right" select="substring($name, $half + 1)"/>
    <xsl:if test="contains($name, '\') and string-length($name) > 1">
      <xsl:choose>
        <xsl:when test="contains($right, '\')">
          <xsl:value-of select="substring($name, 1, $half)"/>
          <xsl:call-template name="namespace-of"><xsl:with-param name="name" select="$right"/></xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="namespace-of"><xsl:with-param name="name" select="substring($name, 1, $half)"/></xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <xsl:template name="resolve">
    <xsl:param name="name"/>
    <xsl:param name="namespace"/>
    <xsl:choose>
      <xsl:when test="starts-with($name, '\')"><xsl:value-of select="substring($name, 2)"/></xsl:when>
      <xsl:when test="contains($name, '\') or $namespace = ''"><xsl:value-of select="$name"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($namespace, '\', $name)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
