<?xml version="1.0" encoding="UTF-8"?>
<!-- The merged fragments ("merged-xml-file" of "entity" roots) as one Maroka project of one module. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes" encoding="UTF-8"/>
  <xsl:param name="orm" select="'Test'"/>
  <xsl:param name="mvc" select="''"/>
  <xsl:param name="name" select="'Imported'"/>
  <xsl:template match="/merged-xml-file">
    <maroka version="1.1.3.1584" orm="{$orm}" name="{$name}">
      <xsl:if test="string-length($mvc) &gt; 0">
        <xsl:attribute name="mvc"><xsl:value-of select="$mvc"/></xsl:attribute>
      </xsl:if>
      <module name="Imported">
        <xsl:for-each select="entity">
          <entity name="{@name}">
            <xsl:copy-of select="field"/>
          </entity>
        </xsl:for-each>
      </module>
    </maroka>
  </xsl:template>
</xsl:stylesheet>
