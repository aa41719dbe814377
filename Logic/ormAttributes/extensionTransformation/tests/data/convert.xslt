<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:x="http://xslt.velkor.dev/extensions/extensions-support" extension-element-prefixes="x">
  <xsl:template match="/">
    <converted>
      <xsl:for-each select="//entity">
        <entity name="{@name}">
          <x:ConvertFromExtensionToOrmAttributes extension="my_ext" format="php">
            <behavior name="table"><entity name="table"><parameter name="name"/><parameter name="options" type="list" item-name="option" format="csv"/><parameter name="indexes" type="list" item-name="index" format="elements"/></entity></behavior>
            <behavior name="columns" multiple-occurrences="true"><field name="column"><parameter name="maxLength" alias="length"/><parameter name="comment"/><parameter name="tags" type="list" item-name="tag" format="csv"/></field></behavior>
            <behavior name="relations" multiple-occurrences="true"><association name="relation"><parameter name="fetch"/></association></behavior>
            <behavior name="extras" multiple-occurrences="true"><non-orm-field name="extra"><parameter name="label"/></non-orm-field></behavior>
          </x:ConvertFromExtensionToOrmAttributes>
        </entity>
      </xsl:for-each>
    </converted>
  </xsl:template>
</xsl:stylesheet>
