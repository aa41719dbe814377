<?xml version="1.0" encoding="UTF-8"?>
<!-- A fixed project of two entities, whatever the input. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes" encoding="UTF-8"/>
  <xsl:template match="/">
    <maroka version="1.1.3.1584" orm="Test" name="Database">
      <module name="Database">
        <entity name="DatabaseTable">
          <field name="id" type="integer" primary="true"/>
          <field name="name" type="string" size="255"/>
        </entity>
        <entity name="DatabaseOther">
          <field name="id" type="integer" primary="true"/>
        </entity>
      </module>
    </maroka>
  </xsl:template>
</xsl:stylesheet>
