<?xml version="1.0" encoding="UTF-8"?>
<!-- CakePHP importer: the resolved "cakephp-model" (the importer's reading of the Table classes and
     migrations by CakePHP's conventions) to the Maroka project document.

     Parameters: orm, mvc, name and version of the root. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="orm" select="'CakePHP'"/>
  <xsl:param name="mvc" select="'Without MVC'"/>
  <xsl:param name="name" select="'Imported'"/>
  <xsl:param name="version" select="'1.1.3.1584'"/>

  <xsl:template match="/cakephp-model">
    <maroka version="{$version}" mvc="{$mvc}" orm="{$orm}" name="{$name}">
      <xsl:for-each select="module">
        <module name="{@name}" namespace="\{@namespace}" description="">
          <xsl:apply-templates select="entity | association | many-to-many"/>
        </module>
      </xsl:for-each>
    </maroka>
  </xsl:template>

  <xsl:template match="entity">
    <entity name="{@name}" description="">
      <xsl:for-each select="field">
        <field name="{@name}" description="" type="{@type}">
          <xsl:copy-of select="@size | @scale | @default | @enum-values | @required | @unique | @primary | @unsigned | @auto-increment"/>
        </field>
      </xsl:for-each>
      <xsl:for-each select="index">
        <index name="{@name}" description="">
          <xsl:copy-of select="@unique"/>
          <xsl:for-each select="index-field">
            <index-field name="{@name}"/>
          </xsl:for-each>
        </index>
      </xsl:for-each>
      <orm-attributes>
        <attribute name="table"><xsl:value-of select="@table"/></attribute>
        <xsl:if test="@display-field">
          <attribute name="displayField"><xsl:value-of select="@display-field"/></attribute>
        </xsl:if>
      </orm-attributes>
    </entity>
  </xsl:template>

  <xsl:template match="association">
    <association from="{@from}" to="{@to}" caption="" description="" owner-alias="{@owner-alias}"
                 inverse-alias="{@inverse-alias}" many-owner="{@many-owner}" many-inverse="false">
      <xsl:copy-of select="@parent-required"/>
      <xsl:for-each select="association-field">
        <association-field from="{@from}" to="{@to}"/>
      </xsl:for-each>
      <xsl:if test="attribute">
        <orm-attributes>
          <xsl:for-each select="attribute">
            <attribute name="{@name}"><xsl:value-of select="."/></attribute>
          </xsl:for-each>
        </orm-attributes>
      </xsl:if>
    </association>
  </xsl:template>

  <xsl:template match="many-to-many">
    <many-to-many mn-entity="{@mn-entity}" caption="" description="">
      <xsl:for-each select="many-to-many-entity">
        <many-to-many-entity name="{@name}" owning-side="{@owning-side}" alias="{@alias}">
          <xsl:for-each select="many-to-many-field">
            <many-to-many-field from="{@from}" to="{@to}"/>
          </xsl:for-each>
        </many-to-many-entity>
      </xsl:for-each>
    </many-to-many>
  </xsl:template>
</xsl:stylesheet>
